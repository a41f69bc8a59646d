#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <QByteArray>

#include <xcb/xcb.h>

#include <vector>

// Serves the X11 clipboard's STRING and TEXT targets of a SharedTextMimeData from its one
// shared Latin-1 buffer. Qt's xcb clipboard converts the text afresh for every such request
// (UTF-8 to UTF-16 to Latin-1, twice the text's size) and holds that copy until the reader
// has taken the last piece or gone quiet for five seconds, so readers that give up or stall
// ran memory up by twice the table each. The transfer itself is Qt's: the same property type,
// pieces of the same size (INCR), the same five-second patience. Every other target, and
// every other clipboard content, stays with Qt. Does nothing off X11. Unlike Qt, it answers a
// request stamped before the copy rather than refusing it: the text it sends is the one the
// clipboard holds when the request arrives.
class X11StringTargets : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11StringTargets(QObject *parent);
    ~X11StringTargets() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // One reader taking a text larger than one request in pieces.
    struct Transfer {
        xcb_window_t window;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray data;
        qsizetype sent;
        int timer;
    };

    bool serve(const xcb_selection_request_event_t *request);
    bool sendNext(const xcb_property_notify_event_t *notify);

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_text = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_motifTemporary = XCB_ATOM_NONE;
    qsizetype m_piece = 0;
    std::vector<Transfer> m_transfers;
};
