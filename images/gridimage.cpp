#include "gridimage.h"

#include "gridsvg.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

QImage GridImage(const GeneratedTable &table, int cellSize) {
    const int size = std::clamp(cellSize, kMinCellSize, kMaxCellSize);
    // RGB32 holds each colour exactly and PNG writes it as 8-bit RGB: no alpha, no palette.
    QImage image(table.cols * size, table.rows * size, QImage::Format_RGB32);
    // 96 dpi, written into the PNG: otherwise the screen's, so the window's copy would differ
    // from the command's image by the display it runs on.
    constexpr int dotsPerMeter = 3780;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor color = table.cellColor(r, c);
            const QRgb rgb = qRgb(int(RedOf(color)), int(GreenOf(color)), int(BlueOf(color)));
            for (int y = r * size; y < (r + 1) * size; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                std::fill(line + c * size, line + (c + 1) * size, rgb);
            }
        }
    }
    return image;
}

QByteArray GridPng(const GeneratedTable &table, int cellSize) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(GridImage(table, cellSize)))
        return {};
    return png;
}
