// Finds the window in a screenshot by its preview and checks what it shows: every preview
// square in its cell's colour and the four swatches in the corner colours. Prints the
// screen position of the window's client area ("x y").
// Usage: check_screenshot <png> < colours, one "row col red green blue" line per cell, as
// generate_table prints them with MAROVEL_PRINT_COLORS set.
#include <QImage>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <utility>

namespace {

// Client-area positions: the preview's first square, the swatch panels' middles.
constexpr int kPreviewX = 248, kPreviewY = 8, kSquare = 5;

using Cell = std::pair<int, int>;

std::optional<QPoint> findClientOrigin(const QImage &shot, QRgb first, QRgb second) {
    // The first square: 5 x 5 of its colour, its right neighbour the next cell's colour,
    // nothing of its colour just left of or above it (a swatch panel has no such edge).
    for (int y = 1; y + kSquare < shot.height(); ++y)
        for (int x = 1; x + 2 * kSquare < shot.width(); ++x) {
            if (shot.pixel(x, y) != first || shot.pixel(x - 1, y) == first ||
                shot.pixel(x, y - 1) == first ||
                shot.pixel(x + kSquare - 1, y + kSquare - 1) != first ||
                shot.pixel(x + kSquare, y) != second)
                continue;
            return QPoint(x - kPreviewX, y - kPreviewY);
        }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <screenshot.png> < colours\n", argv[0]);
        return 2;
    }
    const QImage shot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<Cell, QRgb> cells;
    int rows = 0, cols = 0, r, c, red, green, blue;
    while (std::cin >> r >> c >> red >> green >> blue) {
        cells[{r, c}] = qRgb(red, green, blue);
        rows = std::max(rows, r + 1);
        cols = std::max(cols, c + 1);
    }
    if (cells.empty() || cols < 2) {
        std::fprintf(stderr, "need the colours of at least two columns on stdin\n");
        return 2;
    }

    const auto origin = findClientOrigin(shot, cells[{0, 0}], cells[{0, 1}]);
    if (!origin) {
        std::fprintf(stderr, "the preview is not on the screen\n");
        return 1;
    }
    int wrong = 0;
    const auto expect = [&](const char *what, int x, int y, QRgb want) {
        const QPoint at = *origin + QPoint(x, y);
        const QRgb got = shot.valid(at) ? shot.pixel(at) : 0;
        if (got == want)
            return;
        ++wrong;
        std::fprintf(stderr, "%s at (%d, %d) is #%06x, want #%06x\n", what, x, y, got & 0xFFFFFF,
                     want & 0xFFFFFF);
    };
    for (const auto &[cell, colour] : cells)
        expect("preview square", kPreviewX + kSquare * cell.second + 2,
               kPreviewY + kSquare * cell.first + 2, colour);
    expect("swatch sc", 12, 14, cells[{0, 0}]);
    expect("swatch tc1", 72, 14, cells[{0, cols - 1}]);
    expect("swatch tc2", 132, 14, cells[{rows - 1, 0}]);
    expect("swatch ec", 194, 14, cells[{rows - 1, cols - 1}]);
    if (wrong != 0)
        return 1;
    std::printf("%d %d\n", origin->x(), origin->y());
    return 0;
}
