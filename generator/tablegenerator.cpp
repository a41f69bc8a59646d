#include "tablegenerator.h"

#include "bytewriter.h"
#include "colorrun.h"
#include "oklab.h"
#include "textcolor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// The left and right edge of the gradient, one colour per row.
struct EdgeColors {
    std::array<TColor, kMaxGeneratedCount> left;
    std::array<TColor, kMaxGeneratedCount> right;
};

constexpr std::string_view kCrLf = "\r\n"sv;
constexpr std::string_view kRowOpen = "<TR>\r\n"sv;
constexpr std::string_view kRowClose = "</TR>\r\n"sv;
constexpr std::string_view kTableClose = "</TABLE>"sv;
constexpr std::string_view kDataCellOpen = " <TD bgcolor=\"#"sv;
constexpr std::string_view kHeaderCellOpen = " <TH bgcolor=\"#"sv;
constexpr std::string_view kDataCellClose = "</TD>\r\n"sv;
constexpr std::string_view kHeaderCellClose = "</TH>\r\n"sv;
constexpr std::size_t kHexDigits = ByteWriter::kColorDigits;

// An attribute of the TABLE tag (width, height, spacing, padding), left out when its text
// is empty.
struct Attribute {
    std::string_view name; // " width=\"" and so on
    std::string_view value;
    bool percent;

    bool present() const { return !value.empty(); }
    std::size_t size() const {
        return present() ? name.size() + value.size() + (percent ? 2 : 1) : 0;
    }
    void write(ByteWriter &w) const {
        if (!present()) {
            return;
        }
        w.put(name);
        w.put(value);
        w.put(percent ? "%\""sv : "\""sv);
    }
};

// The TABLE tag's attributes after the border, in the order the original writes them.
std::array<Attribute, 4> tableAttributes(const TableSettings &settings) {
    return {{
        {" width=\""sv, settings.width, settings.widthUnit == SizeUnit::Percent},
        {" height=\""sv, settings.height, settings.heightUnit == SizeUnit::Percent},
        {" cellspacing=\""sv, settings.spacing, false},
        {" cellpadding=\""sv, settings.padding, false},
    }};
}

// The colours down the left and the right edge, one per row: each row runs between them.
EdgeColors edgeColors(const TableSettings &settings, int rows) {
    EdgeColors edges;
    ColorRun(settings.topLeft, settings.bottomLeft, rows, edges.left.data());
    ColorRun(settings.topRight, settings.bottomRight, rows, edges.right.data());
    return edges;
}

int clampCount(int count) {
    return count < 1 ? 0 : std::min(count, kMaxGeneratedCount);
}

// HTML's rules for parsing non-negative integers: leading white space, a sign, digits;
// anything after them is ignored. -1 when there are no digits or the number is below 0.
long long nonNegativeInteger(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n\f\r");
    if (i == std::string_view::npos)
        return -1;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || negative)
        ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return -1;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000000000LL); // far beyond any layout
    return negative && value != 0 ? -1 : value;
}

// HTML's rules for parsing dimension values, as browsers read width="..." and height="...":
// a number, then "%" for percent, else pixels. The CSS length, or empty when nothing parses.
std::string cssDimension(std::string_view text, bool percentUnit) {
    std::size_t i = text.find_first_not_of(" \t\n\f\r");
    if (i == std::string_view::npos)
        return {};
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == start)
        return {};
    std::size_t end = i;
    if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9') {
        for (i += 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        }
        end = i;
    }
    std::string number(text.substr(start, end - start));
    const bool percent = percentUnit || (i < text.size() && text[i] == '%');
    return number + (percent ? "%" : "px");
}

bool isZeroLength(const std::string &css) {
    return css.find_first_not_of("0.") == css.find_first_of("p%");
}

std::string pixels(long long value) {
    return std::to_string(value) + "px";
}

// The colour runs of the original program, or the OKLab or OKLCH mix.
void fillColors(const TableSettings &settings, int rows, int cols, TColor *out) {
    if (rows == 0)
        return;
    if (settings.interpolation == Interpolation::Oklch) {
        OklchGrid(settings.topLeft, settings.topRight, settings.bottomLeft, settings.bottomRight,
                  rows, cols, settings.hue, out);
        return;
    }
    if (settings.interpolation == Interpolation::Oklab) {
        OklabGrid(settings.topLeft, settings.topRight, settings.bottomLeft, settings.bottomRight,
                  rows, cols, out);
        return;
    }
    const EdgeColors edges = edgeColors(settings, rows);
    for (int r = 0; r < rows; ++r)
        ColorRun(edges.left[r], edges.right[r], cols, out + static_cast<std::size_t>(r) * cols);
}

// One cell line, made once per call as a finished line with its colours left blank: each cell
// copies it and fills in its colours, since the cell text and everything else are the same in
// every cell.
class CellLine {
public:
    void add(std::string_view text) { m_text += text; }
    void addCellColor() { m_cellSlots[m_cellSlotCount++] = blank(); }
    void addTextColor() { m_textSlot = blank(); }

    std::size_t size() const { return m_text.size(); }
    void write(ByteWriter &w, TColor cell, TColor text) const {
        char *at = w.take(m_text.size());
        std::memcpy(at, m_text.data(), m_text.size());
        for (int k = 0; k < m_cellSlotCount; ++k)
            ByteWriter::writeColor(at + m_cellSlots[k], cell);
        if (m_textSlot != kNoSlot)
            ByteWriter::writeColor(at + m_textSlot, text);
    }

private:
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    std::size_t blank() {
        m_text.append(kHexDigits, '0');
        return m_text.size() - kHexDigits;
    }
    std::string m_text;
    std::array<std::size_t, 2> m_cellSlots{}; // bgcolor and the CSS colour
    int m_cellSlotCount = 0;
    std::size_t m_textSlot = kNoSlot;
};

// Email and HTML5, and classic with a text colour or OKLab colours.
void generateStyled(const TableSettings &settings, int rows, int cols, GeneratedTable &out) {
    const bool html5 = settings.style == OutputStyle::Html5;
    const bool textColor = settings.textColorMode != TextColorMode::None;

    std::string open;
    CellLine line;
    if (html5) {
        // The presentation the classic attributes ask of browsers, as CSS.
        std::vector<std::string> table, cell;
        long long border = nonNegativeInteger(settings.border);
        if (border < 0)
            border = 1; // a border attribute that does not parse draws 1 pixel
        if (border > 0) {
            table.push_back("border:" + pixels(border) + " outset gray");
            cell.push_back("border:1px inset gray");
        }
        const std::string width =
            cssDimension(settings.width, settings.widthUnit == SizeUnit::Percent);
        if (!width.empty() && !isZeroLength(width)) // a table ignores a zero width
            table.push_back("width:" + width);
        const std::string height =
            cssDimension(settings.height, settings.heightUnit == SizeUnit::Percent);
        if (!height.empty())
            table.push_back("height:" + height);
        if (const long long spacing = nonNegativeInteger(settings.spacing); spacing >= 0)
            table.push_back("border-spacing:" + pixels(spacing));
        if (const long long padding = nonNegativeInteger(settings.padding); padding >= 0)
            cell.push_back("padding:" + pixels(padding));

        open = "<table";
        for (std::size_t k = 0; k < table.size(); ++k)
            open += (k == 0 ? " style=\"" : ";") + table[k];
        open += table.empty() ? ">\r\n" : "\">\r\n";

        line.add(settings.UseHeaderCells ? " <th" : " <td");
        line.add(" style=\"background-color:#");
        line.addCellColor();
        for (const std::string &property : cell)
            line.add(";" + property);
        if (textColor) {
            line.add(";color:#");
            line.addTextColor();
        }
        line.add("\">");
        line.add(settings.cellText);
        line.add(settings.UseHeaderCells ? "</th>\r\n" : "</td>\r\n");
    } else {
        const std::array<Attribute, 4> attributes = tableAttributes(settings);
        std::size_t openSize = 0;
        for (const Attribute &a : attributes)
            openSize += a.size();
        std::string tail(openSize, '\0');
        ByteWriter tw(tail.data());
        for (const Attribute &a : attributes)
            a.write(tw);
        open = "<TABLE border=\"" + std::string(settings.border) + "\"" + tail + ">\r\n";

        line.add(settings.UseHeaderCells ? kHeaderCellOpen : kDataCellOpen);
        line.addCellColor();
        line.add("\"");
        const bool email = settings.style == OutputStyle::Email;
        if (email) {
            line.add(" style=\"background-color:#");
            line.addCellColor();
            if (textColor) {
                line.add(";color:#");
                line.addTextColor();
            }
            line.add("\"");
        }
        line.add(">");
        const bool font = textColor && !email; // classic: the colour in a FONT element
        if (font) {
            line.add("<FONT color=\"#");
            line.addTextColor();
            line.add("\">");
        }
        line.add(settings.cellText);
        if (font)
            line.add("</FONT>");
        line.add(settings.UseHeaderCells ? kHeaderCellClose : kDataCellClose);
    }
    const std::string_view rowOpen = html5 ? "<tr>\r\n"sv : kRowOpen;
    const std::string_view rowClose = html5 ? "</tr>\r\n"sv : kRowClose;
    const std::string_view tableClose = html5 ? "</table>"sv : kTableClose;
    const std::size_t rowSize =
        rowOpen.size() + static_cast<std::size_t>(cols) * line.size() + rowClose.size();
    const std::size_t size =
        open.size() + static_cast<std::size_t>(rows) * rowSize + tableClose.size();

    out.rows = rows;
    out.cols = cols;
    out.cellColors.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    fillColors(settings, rows, cols, out.cellColors.data());
    ReserveFresh(out.html, size);
    out.html.resize(size);

    ByteWriter w(out.html.data());
    w.put(open);
    const TColor *cell = out.cellColors.data();
    for (int r = 0; r < rows; ++r) {
        w.put(rowOpen);
        for (int i = 0; i < cols; ++i, ++cell) {
            const TColor text = settings.textColorMode == TextColorMode::Auto ? AutoTextColor(*cell)
                                                                              : settings.textColor;
            line.write(w, *cell, text);
        }
        w.put(rowClose);
    }
    w.put(tableClose);
}

// The original program's text with RGB colour runs: its own loop, so the default path keeps
// its bytes and its speed.
void generateClassic(const TableSettings &settings, int rows, int cols, GeneratedTable &out) {
    const std::string_view borderOpen = "<TABLE border=\""sv;
    const std::array<Attribute, 4> attributes = tableAttributes(settings);
    const std::string_view cellOpen = settings.UseHeaderCells ? kHeaderCellOpen : kDataCellOpen;
    const std::string_view cellClose = settings.UseHeaderCells ? kHeaderCellClose : kDataCellClose;
    const std::string_view cellText = settings.cellText;

    std::size_t size = borderOpen.size() + settings.border.size() + 1;
    for (const Attribute &a : attributes) {
        size += a.size();
    }
    size += 1 + kCrLf.size(); // ">" CR LF
    const std::size_t cellLine =
        cellOpen.size() + kHexDigits + 2 + cellText.size() + cellClose.size();
    const std::size_t rowSize =
        kRowOpen.size() + static_cast<std::size_t>(cols) * cellLine + kRowClose.size();
    size += static_cast<std::size_t>(rows) * rowSize + kTableClose.size();

    out.rows = rows;
    out.cols = cols;
    out.cellColors.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    ReserveFresh(out.html, size); // every byte is written below
    out.html.resize(size);

    ByteWriter w(out.html.data());
    w.put(borderOpen);
    w.put(settings.border);
    w.put("\""sv);
    for (const Attribute &a : attributes) {
        a.write(w);
    }
    w.put(">"sv);
    w.put(kCrLf);

    if (rows > 0) {
        const EdgeColors edges = edgeColors(settings, rows);
        for (int r = 0; r < rows; ++r) {
            TColor *rowColors = out.cellColors.data() + static_cast<std::size_t>(r) * cols;
            ColorRun(edges.left[r], edges.right[r], cols, rowColors);
            w.put(kRowOpen);
            for (int i = 0; i < cols; ++i) {
                w.put(cellOpen);
                w.putColor(rowColors[i]);
                w.put("\">"sv);
                w.put(cellText);
                w.put(cellClose);
            }
            w.put(kRowClose);
        }
    }
    w.put(kTableClose);
}

} // namespace

GeneratedTable GenerateTable(const TableSettings &settings) {
    GeneratedTable table;
    GenerateTable(settings, table);
    return table;
}

void GenerateTable(const TableSettings &settings, GeneratedTable &out) {
    int rows = clampCount(settings.rows);
    int cols = clampCount(settings.cols);
    if (rows == 0 || cols == 0) {
        rows = cols = 0;
    }
    if (settings.style == OutputStyle::Classic && settings.interpolation == Interpolation::Rgb &&
        settings.textColorMode == TextColorMode::None) {
        generateClassic(settings, rows, cols, out);
        return;
    }
    generateStyled(settings, rows, cols, out);
}
