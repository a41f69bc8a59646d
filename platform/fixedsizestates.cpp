#include "fixedsizestates.h"

#include "windowsurface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FixedSizeStates::FixedSizeStates(QWidget *window, QSize size)
    : QObject(window)
    , m_window(window)
    , m_size(size) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    m_surface = new WindowSurface(window, this);
    connect(m_surface, &WindowSurface::changed, this, &FixedSizeStates::follow);
}

QSize FixedSizeStates::MaximumSizeFor(Qt::WindowStates states, QSize size) {
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return size;
}

bool FixedSizeStates::eventFilter(QObject *watched, QEvent *event) {
    // The state the compositor has configured, and the surface has taken with its size.
    if (event->type() == QEvent::WindowStateChange && watched == m_surface->surface())
        apply(m_surface->surface()->windowStates());
    return false;
}

void FixedSizeStates::follow(QWindow *surface, QWindow *previous) {
    if (previous != nullptr) {
        disconnect(previous, nullptr, this, nullptr);
        previous->removeEventFilter(this);
    }
    surface->installEventFilter(this);
    // The title bar's maximise button sets the state here before it asks the compositor:
    // the limit is lifted before the compositor's answer comes. The way back waits for
    // that answer, as the surface must keep the maximised size until the compositor has
    // configured the normal state.
    connect(surface, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
            apply(state);
    });
    apply(surface->windowStates());
}

void FixedSizeStates::apply(Qt::WindowStates states) {
    const QSize maximum = MaximumSizeFor(states, m_size);
    if (m_window->maximumSize() == maximum)
        return;
    if (maximum == m_size) {
        m_window->setFixedSize(m_size);
    } else {
        m_window->setMinimumSize(m_size);
        m_window->setMaximumSize(maximum);
    }
}
