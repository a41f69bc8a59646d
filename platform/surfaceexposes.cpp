#include "surfaceexposes.h"

#include "windowsurface.h"

#include <QApplication>
#include <QExposeEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isPopup(const QWidget *widget) {
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// Where a top-level widget stood before a move or resize, in global coordinates.
QRect before(const QWidget *widget, const QEvent *event) {
    QRect area = widget->frameGeometry();
    if (event->type() == QEvent::Move)
        area.moveTopLeft(static_cast<const QMoveEvent *>(event)->oldPos());
    else
        area.setSize(static_cast<const QResizeEvent *>(event)->oldSize());
    return area;
}

} // namespace

SurfaceExposes::SurfaceExposes(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_surface(new WindowSurface(window, this)) {
    // A new surface starts with nothing drawn on it.
    connect(m_surface, &WindowSurface::changed, this, [this] { m_underPopups = QRegion(); });
    // Pop-ups are windows of their own, so only the application sees them close; the
    // filter looks at the event type first and lets everything through.
    qApp->installEventFilter(this);
}

bool SurfaceExposes::wipes(const QRegion &exposed) {
    if (m_underPopups.isEmpty())
        return true;
    if (exposed.subtracted(m_underPopups).isEmpty()) {
        m_underPopups -= exposed;
        return false;
    }
    // Something else uncovered the window: whatever pop-ups covered is drawn anew too.
    m_underPopups = QRegion();
    return true;
}

void SurfaceExposes::popupClosed(const QRect &globalArea) {
    if (!m_window->isVisible())
        return;
    const QRect local(m_window->mapFromGlobal(globalArea.topLeft()), globalArea.size());
    const QRect onWindow = local & m_window->rect();
    if (!onWindow.isEmpty())
        m_underPopups += onWindow;
}

bool SurfaceExposes::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Hide:
        if (watched == m_window) {
            m_underPopups = QRegion(); // a minimised or hidden window is drawn anew
        } else if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (isPopup(widget))
                popupClosed(widget->frameGeometry());
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A hint that follows the pointer is moved or resized rather than closed.
        if (watched != m_window && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (isPopup(widget) && widget->isVisible())
                popupClosed(before(widget, event));
        }
        break;
    case QEvent::Expose:
        if (watched == m_surface->surface() && m_surface->surface()->isExposed()) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            // Qt 6 keeps the exposed region on the event only for compatibility; it is
            // still the area the window system reported.
            const QRegion exposed = static_cast<QExposeEvent *>(event)->region();
            QT_WARNING_POP
            if (wipes(exposed.isEmpty() ? QRegion(m_window->rect()) : exposed))
                emit wiped();
        }
        break;
    default:
        break;
    }
    return false;
}
