#pragma once

#include <QFont>
#include <QString>

#include <memory>

// Keeps a one-line box fast with a long text: Qt lays out and measures the whole text of a
// QLineEdit at every write and every paint, so a box that shows the beginning of a long text
// is handed only the part that shows, as long as that part is provably drawn the same as the
// whole. This holds the whole text meanwhile and decides how long the part must be.
class ShownPart {
public:
    ShownPart();
    ~ShownPart();
    ShownPart(const ShownPart &) = delete;
    ShownPart &operator=(const ShownPart &) = delete;

    // How many leading characters of `whole` show exactly as the whole would in a box
    // `width` pixels wide that shows its beginning in `font`; whole.size() when no shorter
    // part is sure to.
    qsizetype length(const QString &whole, const QFont &font, int width);

    // Keeps the whole text while the box holds only a part measured at `width`.
    void keep(QString whole, int width);
    // Hands the whole text back; afterwards nothing is kept.
    QString release();

    bool keeping() const { return m_keeping; }
    const QString &whole() const { return m_whole; }
    // Whether the part still covers what a box `width` pixels wide shows.
    bool covers(int width) const { return width <= m_width; }

private:
    class PlainCharacters;

    bool m_keeping = false;
    QString m_whole;
    int m_width = 0;
    std::unique_ptr<PlainCharacters> m_plain;
};
