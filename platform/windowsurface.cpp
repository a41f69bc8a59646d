/*
 * Watches the top-level widget's Show events and takes the widget's native window at each showing.
 * It emits changed only when that window differs from the one held, passing the earlier one along.
 */
#include "windowsurface.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowSurface::WindowSurface(QWidget *window, QObject *owner)
    : QObject(owner)
    , m_window(window) {
    window->installEventFilter(this);
}

QWindow *WindowSurface::surface() const {
    return m_surface;
}

bool WindowSurface::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window && event->type() == QEvent::Show) {
        QWindow *surface = m_window->windowHandle();
        if (surface != nullptr && surface != m_surface) {
            QWindow *previous = m_surface;
            m_surface = surface;
            emit changed(surface, previous);
        }
    }
    // Returning false lets every event, Show included, reach the widget as usual.
    return false;
}
