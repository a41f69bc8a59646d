/*
 * Writes the colour grid as an SVG document. A string is sized up front for the longest possible
 * output, a ByteWriter fills it with the header and then one rect per cell in row order, taking
 * each colour from the table's cellColor, and the string is finally cut to the bytes actually
 * written.
 */
#include "gridsvg.h"

#include "bytewriter.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

AnsiString GridSvg(const GeneratedTable &table, int cellSize) {
    const int size = std::clamp(cellSize, kMinCellSize, kMaxCellSize);
    constexpr std::string_view rectX = "<rect x=\""sv, rectY = "\" y=\""sv, rectW = "\" width=\""sv,
                               rectH = "\" height=\""sv, fill = "\" fill=\"#"sv,
                               rectEnd = "\"/>\n"sv;
    // Numbers of at most 5 digits (99 cells of 100 pixels), colours of 6.
    const std::size_t perRect = rectX.size() + rectY.size() + rectW.size() + rectH.size() +
                                fill.size() + rectEnd.size() + 4 * 5 + 6;
    // The 200 bytes hold the header and closing tag with their four numbers, about 133 bytes at
    // most; each cell adds one rect at its longest.
    std::string svg(200 + static_cast<std::size_t>(table.rows) * table.cols * perRect, '\0');
    ByteWriter a(svg.data());
    a.put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""sv);
    // Width and height match the viewBox, so one user unit is one pixel and each square lands on
    // whole pixels.
    a.putNumber(table.cols * size);
    a.put("\" height=\""sv);
    a.putNumber(table.rows * size);
    a.put("\" viewBox=\"0 0 "sv);
    a.putNumber(table.cols * size);
    a.put(" "sv);
    a.putNumber(table.rows * size);
    a.put("\" shape-rendering=\"crispEdges\">\n"sv);
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor color = table.cellColor(r, c);
            a.put(rectX);
            a.putNumber(c * size);
            a.put(rectY);
            a.putNumber(r * size);
            a.put(rectW);
            a.putNumber(size);
            a.put(rectH);
            a.putNumber(size);
            a.put(fill);
            a.putColor(color);
            a.put(rectEnd);
        }
    }
    a.put("</svg>\n"sv);
    // The distance from the buffer's start to the writer's position is the count written, and the
    // unused zero bytes after it are dropped.
    svg.resize(static_cast<std::size_t>(a.position() - svg.data())); // numbers vary in length
    return svg;
}
