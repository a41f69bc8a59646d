#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// A top-level widget's native window, its surface, exists from the widget's first showing
// on and is made anew after a hide that destroyed it. This follows the widget's showings and
// reports each new surface, so that whatever watches the surface (its exposes, its states)
// can move to it.
class WindowSurface : public QObject {
    Q_OBJECT

public:
    // `window`: a top-level widget, shown later; `owner` owns this.
    WindowSurface(QWidget *window, QObject *owner);

    // The surface of the last showing (null before the first one or once it is gone).
    QWindow *surface() const;

signals:
    // `surface` took over from `previous`, null at the first showing or when that one has
    // gone with its widget's hide.
    void changed(QWindow *surface, QWindow *previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPointer<QWindow> m_surface;
};
