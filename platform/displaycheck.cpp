#include "displaycheck.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A message's context points at strings that may not outlive it: keep copies, and which
// of them were there at all (Qt prints no category where it had none).
struct HeldText {
    explicit HeldText(const char *from)
        : present(from != nullptr)
        , text(present ? from : "") {}
    const char *get() const { return present ? text.c_str() : nullptr; }
    bool present;
    std::string text;
};

struct HeldMessage {
    QtMsgType type;
    HeldText file, function, category;
    int line;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

const char *environment(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        // The only fatal message while the application object is being built: no platform
        // plugin could open a display.
        const char *platform = environment("QT_QPA_PLATFORM");
        const std::string reason =
            NoDisplayReason(platform != nullptr ? platform : "", environment("WAYLAND_DISPLAY"),
                            environment("DISPLAY"));
        std::fprintf(stderr, "Marovel cannot start: %s.\n", reason.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, HeldText(context.file), HeldText(context.function),
                    HeldText(context.category), context.line, text});
}

} // namespace

DisplayCheck::DisplayCheck() {
    passOn = qInstallMessageHandler(holdOrFail);
}

DisplayCheck::~DisplayCheck() {
    end();
}

void DisplayCheck::end() {
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(passOn);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(m.file.get(), m.line, m.function.get(), m.category.get());
        passOn(m.type, context, m.text);
    }
}

std::string NoDisplayReason(std::string_view platform, const char *waylandDisplay,
                            const char *display) {
    // Qt's own order: Wayland where the session names a Wayland display, then X11, which it
    // tries even when DISPLAY is unset. A platform asked for by name replaces that order.
    bool wayland = waylandDisplay != nullptr;
    bool x11 = true;
    if (!platform.empty()) {
        wayland = x11 = false;
        for (std::string_view rest = platform; !rest.empty();) {
            const std::string_view entry = rest.substr(0, rest.find(';'));
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            const std::string_view name = entry.substr(0, entry.find(':'));
            if (name.starts_with("wayland"))
                wayland = true;
            else if (name == "xcb")
                x11 = true;
            else if (!name.empty())
                return "the Qt platform \"" + std::string(name) + "\" could not start";
        }
    }
    // Qt's Wayland plugin falls back to the display "wayland-0".
    const std::string waylandName = waylandDisplay != nullptr ? waylandDisplay : "wayland-0";
    if (wayland && x11) {
        if (display != nullptr)
            return "neither the Wayland display " + waylandName + " nor the display " + display +
                   " answers";
        return "the Wayland display " + waylandName + " does not answer and DISPLAY is not set";
    }
    if (wayland)
        return "the Wayland display " + waylandName + " does not answer";
    if (display != nullptr)
        return std::string("the display ") + display + " does not answer";
    return platform.empty() ? "no graphical display (neither WAYLAND_DISPLAY nor DISPLAY is set)"
                            : "no graphical display (DISPLAY is not set)";
}
