#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QWindow;

// Puts a top-level window at its usual place, or, where it would not lie wholly on the
// screen's free area there, as far on as it can be (WindowPlace). At once for the window
// itself, and once more when it is first shown, when a window manager's frame has been
// put around it and makes it larger. A window the user moves later stays where it is put.
class ScreenPlacement : public QObject {
    Q_OBJECT

public:
    // `window` owns this; `home`: its usual place, in device-independent pixels.
    ScreenPlacement(QWidget *window, QPoint home);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_window;
    QPoint m_home;
    QPointer<QWindow> m_surface;
};
