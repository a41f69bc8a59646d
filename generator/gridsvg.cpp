#include "gridsvg.h"

#include <algorithm>
#include <string>

namespace {

void appendHex(std::string &out, unsigned byte) {
    constexpr char digits[] = "0123456789ABCDEF";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

} // namespace

AnsiString GridSvg(const GeneratedTable &table, int cellSize) {
    const int size = std::clamp(cellSize, kMinCellSize, kMaxCellSize);
    const std::string w = std::to_string(table.cols * size);
    const std::string h = std::to_string(table.rows * size);
    const std::string side = std::to_string(size);
    std::string svg;
    svg.reserve(200 + static_cast<std::size_t>(table.rows) * table.cols * 64);
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h + "\" shape-rendering=\"crispEdges\">\n";
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor color = table.cellColor(r, c);
            svg += "<rect x=\"" + std::to_string(c * size) + "\" y=\"" + std::to_string(r * size) +
                   "\" width=\"" + side + "\" height=\"" + side + "\" fill=\"#";
            appendHex(svg, RedOf(color));
            appendHex(svg, GreenOf(color));
            appendHex(svg, BlueOf(color));
            svg += "\"/>\n";
        }
    }
    svg += "</svg>\n";
    return svg;
}
