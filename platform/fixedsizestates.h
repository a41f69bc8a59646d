#pragma once

#include <QObject>
#include <QSize>

class QWidget;
class QWindow;
class WindowSurface;

// A fixed-size top-level window on Wayland, where the title bar is Qt's own and offers
// maximise, and a compositor may ask for full screen. The compositor then requires the
// surface to take exactly the size it configured, and ends a program whose window keeps
// its own. So while the window is maximised or full screen its size is free, and the
// window, which has no layout, keeps its content at its place with its background colour
// filling the rest; back in the normal state it takes its fixed size again. Elsewhere
// nothing changes: X11 window managers honour the fixed size.
class FixedSizeStates : public QObject {
    Q_OBJECT

public:
    // `window`: a shown or not yet shown top-level widget, fixed at `size`; owns this.
    FixedSizeStates(QWidget *window, QSize size);

    // The size limits for `states`: free when maximised or full screen, else fixed.
    static QSize MaximumSizeFor(Qt::WindowStates states, QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWindow *surface, QWindow *previous);
    void apply(Qt::WindowStates states);

    QWidget *m_window;
    QSize m_size;
    WindowSurface *m_surface = nullptr;
};
