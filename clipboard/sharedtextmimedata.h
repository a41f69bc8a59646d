#pragma once

#include <QByteArray>
#include <QMimeData>

// Plain text for the clipboard, encoded once as UTF-8 and handed to every reader as that
// same shared buffer. QMimeData::setText keeps a QString, and Qt's clipboards then encode it
// anew for each request (xcb's UTF8_STRING and text/plain targets, Wayland's
// text/plain;charset=utf-8) and hold that copy for as long as the transfer lasts: a reader
// that gives up or stalls part-way through a large text kept a copy of it alive for seconds,
// and a few of them ran memory up by a table's size each.
//
// Offers what setText offers ("text/plain"); from it xcb makes UTF8_STRING, STRING and TEXT,
// and Wayland adds text/plain;charset=utf-8 through setData with these same bytes. xcb would
// still make STRING and TEXT (Latin-1) afresh for each request, at twice the text's size:
// X11StringTargets serves those from latin1() instead.
class SharedTextMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit SharedTextMimeData(QByteArray utf8);

    // The text as given (valid UTF-8): the clipboard's readers share this buffer.
    const QByteArray &utf8() const { return m_utf8; }
    // The text as Qt's xcb clipboard gives it for STRING and TEXT, QString::fromUtf8(utf8())
    // .toLatin1(), made on first use and then shared; the same buffer as utf8() for ASCII.
    const QByteArray &latin1() const;

    bool hasFormat(const QString &mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QByteArray m_utf8;
    mutable QByteArray m_latin1;
    mutable bool m_latin1Made = false;
};
