#include "clipboardkeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

ClipboardKeeper::ClipboardKeeper(bool watch, QObject *parent)
    : QObject(parent)
    , m_watch(watch) {
    if (m_watch)
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
                &ClipboardKeeper::clipboardChanged);
}

ClipboardKeeper &ClipboardKeeper::instance() {
    static auto *keeper = new ClipboardKeeper(
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")), qApp);
    return *keeper;
}

void ClipboardKeeper::put(QMimeData *mime) {
    m_formats.clear();
    const QPointer<QMimeData> taken(mime);
    {
        const QScopedValueRollback putting(m_putting, true);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    if (taken == nullptr)
        return; // a clipboard that cannot take it deletes it
    // Read after the clipboard took it: Wayland's adds text/plain;charset=utf-8 to a text.
    // The clipboard's own buffers, shared: remembering them costs no copy.
    const QStringList formats = mime->formats();
    for (const QString &format : formats)
        m_formats.append({format, mime->data(format)});
}

namespace {

// What another program offers; Qt adds application/x-qt-image to an offer of an image.
QStringList offeredFormats(const QMimeData &offer) {
    QStringList formats = offer.formats();
    formats.removeAll(QStringLiteral("application/x-qt-image"));
    return formats;
}

} // namespace

bool ClipboardKeeper::offersPartOfCopy(const QMimeData &offer) const {
    const QStringList offered = offeredFormats(offer);
    if (offered.isEmpty() || offered.size() >= m_formats.size())
        return false;
    for (const QString &format : offered) {
        const auto mine = std::find_if(m_formats.cbegin(), m_formats.cend(),
                                       [&](const auto &f) { return f.first == format; });
        if (mine == m_formats.cend() || mine->second.size() > ComparedBytes ||
            offer.data(format) != mine->second)
            return false;
    }
    return true;
}

void ClipboardKeeper::clipboardChanged() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_putting || m_formats.isEmpty() || clipboard->ownsClipboard())
        return;
    const QMimeData *offer = clipboard->mimeData();
    // Nothing offered yet: the compositor's offer comes when a window has the keyboard again.
    if (offer == nullptr || offeredFormats(*offer).isEmpty())
        return;
    if (!offersPartOfCopy(*offer)) {
        // Another program's copy, or all of ours.
        if (!std::all_of(m_formats.cbegin(), m_formats.cend(),
                         [&](const auto &f) { return offer->hasFormat(f.first); }))
            m_formats.clear();
        return;
    }
    auto *again = new QMimeData;
    for (const auto &[format, bytes] : m_formats)
        again->setData(format, bytes);
    ++m_restored;
    const QScopedValueRollback putting(m_putting, true);
    clipboard->setMimeData(again); // the clipboard owns it
}
