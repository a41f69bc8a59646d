#include "screenplacement.h"

#include "windowplace.h"
#include "windowsurface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenPlacement::ScreenPlacement(QWidget *window, QPoint home)
    : QObject(window)
    , m_window(window)
    , m_home(home) {
    place();
    auto *follow = new WindowSurface(window, this);
    connect(follow, &WindowSurface::changed, this, [this, follow](QWindow *surface) {
        // Only the first showing: a window the user moves later stays where it is put.
        disconnect(follow, nullptr, this, nullptr);
        follow->deleteLater();
        m_surface = surface;
        surface->installEventFilter(this);
    });
}

void ScreenPlacement::place() {
    const QScreen *screen = QGuiApplication::screenAt(m_home);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        m_window->move(m_home);
        return;
    }
    // A top-level widget's position is its frame's, once a window manager framed it.
    const QPoint to =
        WindowPlace(QRect(m_home, m_window->frameGeometry().size()), screen->availableGeometry());
    if (to != m_window->pos())
        m_window->move(to);
}

bool ScreenPlacement::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_surface && event->type() == QEvent::Expose && m_surface->isExposed()) {
        // The first showing: a window manager has framed the window by now (it does so
        // before mapping it), so the frame's size is known.
        m_surface->removeEventFilter(this);
        place();
    }
    return false;
}
