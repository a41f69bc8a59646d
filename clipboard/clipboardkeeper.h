#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QMimeData;

// Puts the program's copies on the clipboard and keeps every format of the last one offered
// for as long as the program owns the clipboard.
//
// Weston keeps a copy of the first format of whatever a program offers, and offers that copy
// in place of the program's own when it cancels the program's offer (as it does when one of
// the program's windows, a closed colour dialog, goes away): after a copy only text/plain
// stayed, after an image copy only image/png. Where it watches (Wayland), the keeper puts its
// last copy back whenever the clipboard comes to offer only some of its formats with the
// same bytes; an offer with other formats or other bytes is another program's, and the
// keeper lets it be.
class ClipboardKeeper : public QObject {
    Q_OBJECT

public:
    // Texts longer than this are not read back to compare: their copy stays as the
    // compositor keeps it.
    static constexpr qsizetype ComparedBytes = qsizetype(64) << 20;

    // watch: whether to put the copy back when the clipboard loses formats.
    ClipboardKeeper(bool watch, QObject *parent);

    // The program's keeper, made at first use, owned by the application: it watches on
    // Wayland only.
    static ClipboardKeeper &instance();

    // Puts `mime` on the clipboard, which takes it, and remembers its formats.
    void put(QMimeData *mime);
    // Whether a copy is remembered (the clipboard held it last).
    bool keeping() const { return !m_formats.isEmpty(); }
    // How many times the copy was put back.
    int restored() const { return m_restored; }

private:
    void clipboardChanged();
    // Whether the clipboard offers some, not all, of the copy's formats with the same bytes.
    bool offersPartOfCopy(const QMimeData &offer) const;

    bool m_watch;
    bool m_putting = false;
    int m_restored = 0;
    QList<std::pair<QString, QByteArray>> m_formats;
};
