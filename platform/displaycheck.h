#pragma once

#include <string>
#include <string_view>

// Qt opens the display itself, trying Wayland and X11 in the order it prefers, and
// aborts after several lines of plugin messages when none answers. While a DisplayCheck
// lives, that failure ends the program with one line instead ("Marovel cannot start:
// ...", exit status 1), and the other messages Qt gives meanwhile are held back; end()
// passes them on. Nothing here connects to a display: a connection of our own that closed
// before Qt's opened would let an X server that resets on its last client's exit drop
// Qt's connection while it resets.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // Qt has its display: stop watching and pass the held messages on.
    void end();

private:
    bool m_watching = true;
};

// Why no display answered, from the environment Qt chose by: the platform asked for
// (QT_QPA_PLATFORM, may be empty), WAYLAND_DISPLAY and DISPLAY (null when unset).
std::string NoDisplayReason(std::string_view platform, const char *waylandDisplay,
                            const char *display);
