/*
 * Draws a window's text straight onto the window with one painter instead of with controls. The
 * constructor fixes the window at 404 by 163 pixels and sets a 12-pixel font; paintEvent then
 * draws each entry of a constant table at its own coordinates. It then switches the painter to a
 * 13-pixel copy of that font and draws the two title entries.
 */
#include "captionswindow.h"

#include <QPainter>

namespace {

struct Caption {
    int x, y;
    const char16_t *text;
};

// Every text the program's window shows when it starts, at its control's place; the two
// title lines come last, one pixel larger.
constexpr Caption kCaptions[] = {
    {21, 6, u"左上"},
    {81, 6, u"右上"},
    {140, 6, u"左下"},
    {202, 6, u"右下"},
    {3, 34, u"縦"},
    {18, 27, u"5"},
    {65, 34, u"横"},
    {80, 27, u"5"},
    {123, 33, u"仮文字列"},
    {173, 28, u"☆"},
    {3, 60, u"幅"},
    {61, 52, u"％"},
    {118, 60, u"高さ"},
    {184, 52, u"％"},
    {11, 76, u"枠線の"},
    {11, 88, u"太さ"},
    {56, 75, u"1"},
    {102, 76, u"罫線"},
    {102, 88, u"の幅"},
    {178, 76, u"内部"},
    {178, 88, u"余白"},
    {8, 104, u"見出し"},
    {72, 102, u"<TABLE border=\"1\">"},
    {2, 129, u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"},
};
constexpr Caption kTitles[] = {{108, 130, u"Marovel"}, {134, 143, u"Ver0.6 まろ 2000"}};

} // namespace

CaptionsWindow::CaptionsWindow() {
    setWindowTitle(QStringLiteral("captions_window"));
    setFixedSize(404, 163);
    QFont windowFont(QStringLiteral("IPAPGothic"));
    windowFont.setPixelSize(12);
    setFont(windowFont);
}

void CaptionsWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const auto draw = [&](const Caption &caption) {
        // Each box is 16 pixels high and runs from the caption's x to the right edge, so a caption
        // at x 202 gets 202 pixels of width in the 404-pixel window.
        painter.drawText(QRect(caption.x, caption.y, width() - caption.x, 16),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromUtf16(caption.text));
    };
    for (const Caption &caption : kCaptions)
        draw(caption);
    QFont titleFont = font();
    titleFont.setPixelSize(13);
    painter.setFont(titleFont);
    for (const Caption &caption : kTitles)
        draw(caption);
}
