/*
 * Draws fills and text either through a painter bound for one paint event or through a painter it
 * opens on its own device and keeps until release(). Each drawing call gets its painter from
 * activePainter and then reports the touched rectangle to the change handler; measuring uses the
 * current device, else default font metrics.
 */
#include "tcanvas.h"

#include "ansiqt.h"
#include "syscolors.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() {
    release();
}

void TCanvas::bind(QPainter *painter) {
    release();
    m_bound = painter;
}

void TCanvas::unbind() {
    m_bound = nullptr;
}

void TCanvas::setDevice(QPaintDevice *device) {
    // The old device's painter must end before the device changes; the next draw opens a painter
    // on the new device.
    release();
    m_device = device;
}

void TCanvas::release() {
    if (m_own) {
        m_own->end();
        m_own.reset();
    }
}

void TCanvas::setOnPrepare(std::function<void()> handler) {
    m_onPrepare = std::move(handler);
}

void TCanvas::setOnChange(std::function<void(const QRect &)> handler) {
    m_onChange = std::move(handler);
}

QPainter *TCanvas::activePainter() {
    if (m_bound)
        return m_bound;
    // The prepare handler runs before the device is checked, so it can set or replace the device
    // in time.
    if (m_onPrepare)
        m_onPrepare();
    if (!m_device)
        return nullptr;
    if (!m_own) {
        m_own = std::make_unique<QPainter>();
        // A device that cannot be painted on keeps no painter, and the next drawing call tries to
        // open one again.
        if (!m_own->begin(m_device)) {
            m_own.reset();
            return nullptr;
        }
    }
    return m_own.get();
}

QPaintDevice *TCanvas::measuringDevice() const {
    if (m_bound)
        return m_bound->device();
    return m_device;
}

void TCanvas::changed(const QRect &rect) {
    if (m_onChange)
        m_onChange(rect);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    if (m_brushStyle == bsClear || right <= left || bottom <= top)
        return;
    QPainter *painter = activePainter();
    if (!painter)
        return;
    // Width and height from the edges in 64 bits: extreme edges must not overflow.
    const auto width = static_cast<long long>(right) - left;
    const auto height = static_cast<long long>(bottom) - top;
    // For example, left -2000000000 and right 2000000000 give a width of 4000000000, which is
    // clamped to INT_MAX.
    const QRect rect(left, top, static_cast<int>(std::min<long long>(width, INT_MAX)),
                     static_cast<int>(std::min<long long>(height, INT_MAX)));
    painter->fillRect(rect, ResolveColor(m_brushColor));
    changed(rect);
}

int TCanvas::TextWidth(const AnsiString &text) const {
    const QPaintDevice *device = measuringDevice();
    const QFontMetrics metrics = device ? QFontMetrics(m_font, device) : QFontMetrics(m_font);
    return std::max(0, metrics.horizontalAdvance(ToQString(text)));
}

// One line's cell height whatever the text: the height TextOut fills behind it.
int TCanvas::TextHeight(const AnsiString &) const {
    const QPaintDevice *device = measuringDevice();
    const QFontMetrics metrics = device ? QFontMetrics(m_font, device) : QFontMetrics(m_font);
    return std::max(0, metrics.height());
}

void TCanvas::TextOut(int x, int y, const AnsiString &text) {
    QPainter *painter = activePainter();
    if (!painter)
        return;
    const QString unicode = ToQString(text);
    const QFontMetrics metrics(m_font, painter->device());
    // The cell is the text's advance by the font's line height, the same height TextHeight
    // reports.
    const QRect cell(x, y, std::max(0, metrics.horizontalAdvance(unicode)),
                     std::max(0, metrics.height()));
    // Saving and restoring keeps the font and pen set here from leaking into an owner's bound
    // painter.
    painter->save();
    if (m_brushStyle == bsSolid && !cell.isEmpty())
        painter->fillRect(cell, ResolveColor(m_brushColor));
    painter->setFont(m_font);
    painter->setPen(ResolveColor(m_fontColor));
    painter->drawText(x, y + metrics.ascent(), unicode);
    painter->restore();
    changed(cell);
}
