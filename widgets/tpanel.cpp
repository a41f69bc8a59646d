#include "tpanel.h"

#include "nohint.h"
#include "syscolors.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent)
    : QFrame(parent) {
    new NoHint(this); // no hint of its own, and none borrowed from the parent
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // It covers every pixel it owns, so the window beneath never repaints for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void TPanel::setColor(TColor color) {
    m_color = color;
    // A screen reader reads the colour as its description; only a new one is told.
    if (const QString name = ColorHexName(color); name != accessibleDescription())
        setAccessibleDescription(name);
    repaint();
}

QSize TPanel::sizeHint() const {
    return {17, 16};
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(rect(), ResolveColor(m_color));
    // The lowered edge: shadow along the top and left, highlight along the bottom and
    // right; the highlight owns the top-right and bottom-left corner pixels.
    const QColor shadow = ResolveColor(clBtnShadow);
    const QColor highlight = ResolveColor(clBtnHighlight);
    painter.fillRect(0, 0, right, 1, shadow);
    painter.fillRect(0, 0, 1, bottom, shadow);
    painter.fillRect(right, 0, 1, height(), highlight);
    painter.fillRect(0, bottom, width(), 1, highlight);
}
