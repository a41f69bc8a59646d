// Reads the X clipboard the way a client does, and can give up or stall part-way through a
// large (INCR) transfer, for the clipboard memory test.
// Usage: selection_reader full|abandon|stall [chunks] [target]
//   full      prints the whole text on stdout
//   abandon   takes `chunks` chunks of an INCR transfer (default 1), then disconnects
//   stall     takes `chunks` chunks, then stops taking any, until it is ended by a signal
// The target defaults to UTF8_STRING. Exits 1 when the owner refuses or nothing arrives
// within 60 s.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

[[noreturn]] void fail(const char *why) {
    std::fprintf(stderr, "selection_reader: %s\n", why);
    std::exit(1);
}

// The next event of `type` (without the sent-event bit), waiting at most until `deadline`.
Reply<xcb_generic_event_t> waitFor(xcb_connection_t *c, uint8_t type,
                                   std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            Reply<xcb_generic_event_t> event(e);
            if ((event->response_type & 0x7F) == type)
                return event;
        }
        if (xcb_connection_has_error(c))
            fail("the connection broke");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            fail("nothing arrived in time");
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, int(left.count()));
    }
}

// The property's whole value, deleted after reading when `remove` is set.
Reply<xcb_get_property_reply_t> readProperty(xcb_connection_t *c, xcb_window_t w,
                                             xcb_atom_t property, bool remove) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, remove, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
    if (!reply)
        fail("the property could not be read");
    return reply;
}

void print(xcb_get_property_reply_t *reply, bool out) {
    const int length = xcb_get_property_value_length(reply);
    if (out && length > 0 &&
        std::fwrite(xcb_get_property_value(reply), 1, size_t(length), stdout) != size_t(length))
        fail("stdout refused the text");
}

} // namespace

int main(int argc, char *argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "full" && mode != "abandon" && mode != "stall") {
        std::fprintf(stderr, "usage: %s full|abandon|stall [chunks] [target]\n", argv[0]);
        return 2;
    }
    const long chunks = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1;
    const char *targetName = argc > 3 ? argv[3] : "UTF8_STRING";

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        fail("no display");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t target = atom(c, targetName);
    const xcb_atom_t incr = atom(c, "INCR");
    const xcb_atom_t property = atom(c, "SELECTION_READER");
    xcb_convert_selection(c, w, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const auto deadline = [] {
        return std::chrono::steady_clock::now() + std::chrono::seconds(60);
    };
    Reply<xcb_generic_event_t> event = waitFor(c, XCB_SELECTION_NOTIFY, deadline());
    if (reinterpret_cast<xcb_selection_notify_event_t *>(event.get())->property == XCB_NONE)
        fail("the owner refused the target");

    const bool out = mode == "full";
    Reply<xcb_get_property_reply_t> first = readProperty(c, w, property, false);
    if (first->type != incr) {
        print(first.get(), out);
        return 0;
    }
    // Deleting the INCR announcement asks for the first chunk; deleting a chunk asks for the
    // next; an empty chunk ends the transfer.
    xcb_delete_property(c, w, property);
    xcb_flush(c);
    for (long taken = 0;;) {
        if (mode != "full" && taken == chunks) {
            if (mode == "abandon")
                return 0; // the window goes with the connection
            std::fprintf(stderr, "selection_reader: stalled after %ld chunks\n", taken);
            for (;;)
                pause();
        }
        event = waitFor(c, XCB_PROPERTY_NOTIFY, deadline());
        auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event.get());
        if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        Reply<xcb_get_property_reply_t> chunk = readProperty(c, w, property, true);
        xcb_flush(c);
        if (xcb_get_property_value_length(chunk.get()) == 0)
            return 0;
        print(chunk.get(), out);
        ++taken;
    }
}
