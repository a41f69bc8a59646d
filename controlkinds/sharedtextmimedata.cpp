#include "sharedtextmimedata.h"

#include <QString>
#include <QStringList>
#include <QVariant>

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

} // namespace

SharedTextMimeData::SharedTextMimeData(QByteArray utf8)
    : m_utf8(std::move(utf8)) {}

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
