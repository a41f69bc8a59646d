#include "tpaintbox.h"

#include "syscolors.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget *parent)
    : TGraphicControl(parent) {
    // The image always covers the whole box, so nothing beneath needs painting; an
    // update from inside the parent's paint therefore cannot start a paint loop.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas()->setDevice(&m_image);
    Canvas()->setOnPrepare([this] { fitImage(); });
    // Drawing is batched: the box is painted once at the next paint, not per fill.
    Canvas()->setOnChange([this](const QRect &) { update(); });
}

TPaintBox::~TPaintBox() {
    Canvas()->setDevice(nullptr);
}

const QImage &TPaintBox::Image() const {
    fitImage();
    // Finish pending drawing so the pixels are complete and a copy stays unchanged.
    Canvas()->release();
    return m_image;
}

void TPaintBox::fitImage() const {
    if (m_image.size() == size())
        return;
    Canvas()->release();
    // Keep what was drawn where it still fits; new area starts as the button face.
    QImage fitted(size(), QImage::Format_RGB32);
    fitted.fill(ResolveColor(clBtnFace));
    if (!m_image.isNull()) {
        QPainter painter(&fitted);
        painter.drawImage(0, 0, m_image);
    }
    m_image = fitted;
    Canvas()->setDevice(&m_image);
}

void TPaintBox::paintEvent(QPaintEvent *event) {
    fitImage();
    Canvas()->release();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}
