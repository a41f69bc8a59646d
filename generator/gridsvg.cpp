#include "gridsvg.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Appends into a buffer sized for the longest numbers, cut to the length written at the end.
class Appender {
public:
    explicit Appender(std::string &out)
        : m_out(out)
        , m_at(out.data()) {}
    void put(std::string_view text) {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void put(int number) { m_at = std::to_chars(m_at, m_at + 8, number).ptr; }
    void putHex(unsigned byte) {
        constexpr char digits[] = "0123456789ABCDEF";
        *m_at++ = digits[byte >> 4];
        *m_at++ = digits[byte & 15];
    }
    void finish() { m_out.resize(static_cast<std::size_t>(m_at - m_out.data())); }

private:
    std::string &m_out;
    char *m_at;
};

} // namespace

AnsiString GridSvg(const GeneratedTable &table, int cellSize) {
    const int size = std::clamp(cellSize, kMinCellSize, kMaxCellSize);
    constexpr std::string_view rectX = "<rect x=\""sv, rectY = "\" y=\""sv, rectW = "\" width=\""sv,
                               rectH = "\" height=\""sv, fill = "\" fill=\"#"sv,
                               rectEnd = "\"/>\n"sv;
    // Numbers of at most 5 digits (99 cells of 100 pixels), colours of 6.
    const std::size_t perRect = rectX.size() + rectY.size() + rectW.size() + rectH.size() +
                                fill.size() + rectEnd.size() + 4 * 5 + 6;
    std::string svg(200 + static_cast<std::size_t>(table.rows) * table.cols * perRect, '\0');
    Appender a(svg);
    a.put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""sv);
    a.put(table.cols * size);
    a.put("\" height=\""sv);
    a.put(table.rows * size);
    a.put("\" viewBox=\"0 0 "sv);
    a.put(table.cols * size);
    a.put(" "sv);
    a.put(table.rows * size);
    a.put("\" shape-rendering=\"crispEdges\">\n"sv);
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor color = table.cellColor(r, c);
            a.put(rectX);
            a.put(c * size);
            a.put(rectY);
            a.put(r * size);
            a.put(rectW);
            a.put(size);
            a.put(rectH);
            a.put(size);
            a.put(fill);
            a.putHex(RedOf(color));
            a.putHex(GreenOf(color));
            a.putHex(BlueOf(color));
            a.put(rectEnd);
        }
    }
    a.put("</svg>\n"sv);
    a.finish();
    return svg;
}
