/*
 * Answers X11 STRING and TEXT selection requests for CLIPBOARD and PRIMARY from a
 * SharedTextMimeData's shared latin1() buffer, through a native event filter that sees each xcb
 * event first. Any request it does not take returns false, so Qt serves it. A text that fits one
 * request goes out in one property change. A larger one uses INCR: serve() announces the size and
 * listens for property changes on the reader's window, and each deletion of the property by the
 * reader makes sendNext() write the next piece, ending with an empty one. A per-transfer timer
 * lets timerEvent() drop a reader that stops asking.
 */
#include "x11stringtargets.h"

#include "sharedtextmimedata.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimerEvent>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// As long as Qt waits for a reader to take the next piece.
constexpr int kPatienceMs = 5000;

// Interns the name, creating the atom if it does not exist, and blocks for the reply; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

X11StringTargets::X11StringTargets(QObject *parent)
    : QObject(parent) {
    const auto *x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    // Without an X11 connection (another platform, or no application) the filter is never
    // installed, so the object serves nothing.
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    m_connection = x11->connection();
    m_clipboard = internAtom(m_connection, "CLIPBOARD");
    m_text = internAtom(m_connection, "TEXT");
    m_incr = internAtom(m_connection, "INCR");
    m_motifTemporary = internAtom(m_connection, "CLIP_TEMPORARY");
    // The largest piece one property change can carry, as Qt counts it: the request's words
    // less its 24-byte head, and 4 more for the long length of a big request.
    const uint32_t words = xcb_get_maximum_request_length(m_connection);
    const uint16_t shortWords = xcb_get_setup(m_connection)->maximum_request_length;
    // For example, 65535 words with no big requests (words equal to shortWords) gives 65535 * 4 -
    // 24 = 262116 bytes per piece.
    m_piece = qsizetype(words) * 4 - 24 - (words > shortWords ? 4 : 0);
    // Installed last, once the atoms and the piece size are known.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11StringTargets::~X11StringTargets() {
    if (m_connection != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11StringTargets::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events delivered by SendEvent; it is masked so those match too.
    switch (event->response_type & 0x7F) {
    case XCB_SELECTION_REQUEST:
        // Returning true consumes the event, so Qt does not answer the same request a second time.
        return serve(reinterpret_cast<const xcb_selection_request_event_t *>(event));
    case XCB_PROPERTY_NOTIFY:
        return sendNext(reinterpret_cast<const xcb_property_notify_event_t *>(event));
    default:
        return false;
    }
}

bool X11StringTargets::serve(const xcb_selection_request_event_t *request) {
    if (request->target != XCB_ATOM_STRING && request->target != m_text)
        return false;
    QClipboard::Mode mode;
    if (request->selection == m_clipboard)
        mode = QClipboard::Clipboard;
    else if (request->selection == XCB_ATOM_PRIMARY)
        mode = QClipboard::Selection;
    else
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only a selection this process owns, holding a SharedTextMimeData, is answered here.
    const bool owned =
        mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    const auto *text =
        owned ? qobject_cast<const SharedTextMimeData *>(clipboard->mimeData(mode)) : nullptr;
    if (text == nullptr)
        return false;

    // A client of the old kind names no property: the target stands for it.
    const xcb_atom_t property =
        request->property != XCB_ATOM_NONE ? request->property : request->target;
    const QByteArray &data = text->latin1();
    // Stays the property except in the Motif case, where NONE in the notification tells the reader
    // that the conversion was refused.
    xcb_atom_t answered = property;
    if (data.size() <= m_piece) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                            request->target, 8, uint32_t(data.size()), data.constData());
    } else if (property == m_motifTemporary) {
        // Motif takes no pieces, and the text does not fit one request.
        answered = XCB_ATOM_NONE;
    } else {
        // Under INCR, the property holds only the 32-bit size; the reader's deletion of it asks
        // for the first piece.
        const uint32_t size = uint32_t(data.size());
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                            m_incr, 32, 1, &size);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Without this mask, the reader's deletions would never arrive as the PropertyNotify
        // events that sendNext() waits for.
        xcb_change_window_attributes(m_connection, request->requestor, XCB_CW_EVENT_MASK, &mask);
        // A reader asking again on the same window starts afresh, as with Qt.
        const auto old = std::find_if(m_transfers.begin(), m_transfers.end(),
                                      [&](auto &t) { return t.window == request->requestor; });
        if (old != m_transfers.end()) {
            killTimer(old->timer);
            m_transfers.erase(old);
        }
        // The transfer starts with nothing sent and a timer of its own.
        m_transfers.push_back(
            {request->requestor, property, request->target, data, 0, startTimer(kPatienceMs)});
    }

    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = answered;
    xcb_send_event(m_connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
    // Flushed so the property and the notification reach the server now, not with some later
    // output.
    xcb_flush(m_connection);
    return true;
}

bool X11StringTargets::sendNext(const xcb_property_notify_event_t *notify) {
    // Only deletions ask for more; the notifications caused by this object's own property writes
    // must not send another piece.
    if (notify->state != XCB_PROPERTY_DELETE)
        return false;
    const auto transfer = std::find_if(m_transfers.begin(), m_transfers.end(), [&](auto &t) {
        return t.window == notify->window && t.property == notify->atom;
    });
    if (transfer == m_transfers.end())
        return false;

    // The reader took the last piece: the next one, or an empty one to end with.
    killTimer(transfer->timer);
    // For example, 600000 bytes in pieces of 262116 go out as 262116, 262116 and 75768, and then
    // as 0, which ends the transfer.
    const qsizetype piece = std::min(m_piece, transfer->data.size() - transfer->sent);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, transfer->window, transfer->property,
                        transfer->type, 8, uint32_t(piece),
                        transfer->data.constData() + transfer->sent);
    // After the empty piece, the reader's window no longer reports property changes to this
    // client, and the transfer is dropped.
    if (piece == 0) {
        const uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(m_connection, transfer->window, XCB_CW_EVENT_MASK, &mask);
        m_transfers.erase(transfer);
    } else {
        transfer->sent += piece;
        // Each piece gets a fresh timer, so patience counts from the last piece and not from the
        // start of the transfer.
        transfer->timer = startTimer(kPatienceMs);
    }
    xcb_flush(m_connection);
    return true;
}

void X11StringTargets::timerEvent(QTimerEvent *event) {
    // A reader that went quiet or away: let its transfer go.
    const auto transfer = std::find_if(m_transfers.begin(), m_transfers.end(),
                                       [&](auto &t) { return t.timer == event->timerId(); });
    // A timer that is no longer in the list belongs to a transfer that has already ended and is
    // ignored.
    if (transfer == m_transfers.end())
        return;
    killTimer(transfer->timer);
    m_transfers.erase(transfer);
}
