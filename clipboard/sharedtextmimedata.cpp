#include "sharedtextmimedata.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

const QString &plainText() {
    static const QString format = QStringLiteral("text/plain");
    return format;
}

const QString &utf8Text() {
    static const QString format = QStringLiteral("text/plain;charset=utf-8");
    return format;
}

// Qt's Latin-1 of UTF-8 text, a piece at a time: the UTF-16 of the whole would take twice
// the text's size, and toLatin1() on it keeps that whole buffer for the result.
QByteArray latin1FromUtf8(const QByteArray &utf8) {
    constexpr qsizetype piece = qsizetype(1) << 16;
    QByteArray latin1;
    // One byte per UTF-16 unit, and every unit takes at least one byte of UTF-8.
    latin1.reserve(utf8.size());
    for (qsizetype from = 0; from < utf8.size();) {
        qsizetype to = std::min(from + piece, utf8.size());
        // Never between a character's first byte and its continuation bytes.
        while (to < utf8.size() && (uchar(utf8[to]) & 0xC0) == 0x80)
            ++to;
        latin1 += QString::fromUtf8(QByteArrayView(utf8).sliced(from, to - from)).toLatin1();
        from = to;
    }
    latin1.squeeze();
    return latin1;
}

bool isAscii(const QByteArray &bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

SharedTextMimeData::SharedTextMimeData(QByteArray utf8)
    : m_utf8(std::move(utf8)) {}

const QByteArray &SharedTextMimeData::latin1() const {
    if (!m_latin1Made) {
        m_latin1 = isAscii(m_utf8) ? m_utf8 : latin1FromUtf8(m_utf8);
        m_latin1Made = true;
    }
    return m_latin1;
}

bool SharedTextMimeData::hasFormat(const QString &mimeType) const {
    return mimeType == plainText() || QMimeData::hasFormat(mimeType);
}

QStringList SharedTextMimeData::formats() const {
    // Formats a platform stored with setData come after the text's own.
    QStringList list = QMimeData::formats();
    list.removeAll(plainText());
    list.prepend(plainText());
    return list;
}

QVariant SharedTextMimeData::retrieveData(const QString &mimeType, QMetaType type) const {
    if (mimeType != plainText() && mimeType != utf8Text())
        return QMimeData::retrieveData(mimeType, type);
    // Bytes are what the platforms ask for; only a reader in this process asks for a QString.
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(m_utf8);
    return m_utf8;
}
