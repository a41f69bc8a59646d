#pragma once

#include "ansistring.h"

#include <QFont>
#include <QString>

#include <memory>
#include <string_view>

// Keeps a one-line box fast with a long text: Qt lays out and measures the whole text of a
// QLineEdit at every write and every paint, so a box that shows the beginning of a long text
// is handed only the part that shows, as long as that part is provably drawn the same as the
// whole. This holds the whole text meanwhile and decides how long the part must be.
//
// A CP932 text can be kept as its bytes: it is then converted only as far as it shows, and
// its whole UTF-16 form is made the first time someone asks for it.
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

    // The length in UTF-16 of a CP932 text whose bytes read back as themselves through
    // UTF-16, so that keeping the bytes keeps the text exactly; -1 for other texts, and for
    // texts too short to be worth keeping so.
    qsizetype exactLength(std::string_view whole, const QFont &font);
    // The same as length() for such a text, made into UTF-16 only as far as it is measured,
    // for a box that shows its first `reach` characters: only they need to be plain.
    qsizetype length(std::string_view whole, qsizetype reach, const QFont &font, int width);

    // Keeps the whole text while the box holds only a part measured at `width`.
    void keep(QString whole, int width);
    // The same for CP932 bytes that exactLength() found `characters` long. Returns the bytes
    // kept before, if any, whose buffer the caller may reuse.
    AnsiString keep(AnsiString whole, qsizetype characters, int width);
    // Hands the whole text back; afterwards nothing is kept.
    QString release();
    // Keeps nothing any more, without making kept bytes into UTF-16.
    void drop();

    bool keeping() const { return m_keeping; }
    // The whole text; kept bytes are converted the first time, then the form is kept too.
    const QString &whole() const;
    // The whole text's length in UTF-16, without converting kept bytes.
    qsizetype characters() const { return m_keepingBytes ? m_characters : m_whole.size(); }
    bool keepingBytes() const { return m_keepingBytes; }
    const AnsiString &bytes() const { return m_bytes; }
    // Whether the part still covers what a box `width` pixels wide shows.
    bool covers(int width) const { return width <= m_width; }

private:
    class PlainCharacters;

    PlainCharacters &plainCharacters(const QFont &font);

    bool m_keeping = false;
    bool m_keepingBytes = false;
    // Made from m_bytes on first use when bytes are kept.
    mutable QString m_whole;
    AnsiString m_bytes;
    qsizetype m_characters = 0;
    int m_width = 0;
    std::unique_ptr<PlainCharacters> m_plain;
};
