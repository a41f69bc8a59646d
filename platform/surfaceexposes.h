#pragma once

#include <QObject>
#include <QRegion>

class QWidget;
class WindowSurface;

// Tells when a top-level window's own surface has been wiped and must be drawn again:
// its first showing, being uncovered by another program's window or by a closed dialog,
// being restored after minimising. The program's own pop-ups (hints, menus, drop-down
// lists) are not among them: on the desktop the window was designed for, the system
// puts back what lay under those without asking the window to paint. So the part of the
// window that such a pop-up covered may be exposed once more without counting.
class SurfaceExposes : public QObject {
    Q_OBJECT

public:
    // Watches `window`, a top-level widget, from its first showing on.
    explicit SurfaceExposes(QWidget *window);

signals:
    void wiped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether an expose of `exposed` (window coordinates) wipes the surface; takes the
    // parts that pop-ups covered out of what they may still hand back.
    bool wipes(const QRegion &exposed);
    // Records that a pop-up covered `area` (global coordinates) and has gone.
    void popupClosed(const QRect &globalArea);

    QWidget *m_window;
    WindowSurface *m_surface;
    // What the program's closed pop-ups covered and the system has not yet handed back.
    QRegion m_underPopups;
};
