#include "fixedsizestates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FixedSizeStates::FixedSizeStates(QWidget *window, QSize size)
    : QObject(window)
    , m_window(window)
    , m_size(size) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        window->installEventFilter(this);
}

QSize FixedSizeStates::MaximumSizeFor(Qt::WindowStates states, QSize size) {
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return size;
}

bool FixedSizeStates::eventFilter(QObject *watched, QEvent *event) {
    // The native window exists from the first showing on, and is made anew after a hide
    // that destroyed it.
    if (watched == m_window && event->type() == QEvent::Show)
        follow();
    // The state the compositor has configured, and the surface has taken with its size.
    else if (watched == m_surface && event->type() == QEvent::WindowStateChange)
        apply(m_surface->windowStates());
    return false;
}

void FixedSizeStates::follow() {
    QWindow *surface = m_window->windowHandle();
    if (surface == nullptr || surface == m_surface)
        return;
    if (m_surface != nullptr) {
        disconnect(m_surface, nullptr, this, nullptr);
        m_surface->removeEventFilter(this);
    }
    m_surface = surface;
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
