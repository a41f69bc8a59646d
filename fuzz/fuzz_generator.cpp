// The table generator with arbitrary settings: any bytes in every text, counts from -99 to
// 99, any 32-bit colours. Its text must match a plain one built piece by piece, with the
// colours taken from the integer colour run.
#include "colorrun.h"
#include "fuzzcheck.h"
#include "tablegenerator.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Hex(TColor c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned channel : {c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu}) {
        out += digits[channel >> 4];
        out += digits[channel & 15];
    }
    return out;
}

struct Expected {
    std::string html;
    int rows = 0, cols = 0;
    std::vector<TColor> colors;
};

Expected Build(const TableSettings &s) {
    Expected e;
    const auto clamp = [](int n) { return n < 1 ? 0 : std::min(n, kMaxGeneratedCount); };
    e.rows = clamp(s.rows);
    e.cols = clamp(s.cols);
    if (e.rows == 0 || e.cols == 0)
        e.rows = e.cols = 0;

    e.html = "<TABLE border=\"" + s.border + "\"";
    const auto attribute = [&](const char *name, const std::string &value, bool inPercent) {
        if (!value.empty())
            e.html += std::string(" ") + name + "=\"" + value + (inPercent ? "%\"" : "\"");
    };
    attribute("width", s.width, s.widthUnit == SizeUnit::Percent);
    attribute("height", s.height, s.heightUnit == SizeUnit::Percent);
    attribute("cellspacing", s.spacing, false);
    attribute("cellpadding", s.padding, false);
    e.html += ">\r\n";

    const std::string cell = s.UseHeaderCells ? "TH" : "TD";
    std::vector<TColor> left(static_cast<std::size_t>(e.rows)), right(left.size()),
        row(static_cast<std::size_t>(e.cols));
    if (e.rows > 0) {
        ColorRunEmulated(s.topLeft, s.bottomLeft, e.rows, left.data());
        ColorRunEmulated(s.topRight, s.bottomRight, e.rows, right.data());
    }
    for (int r = 0; r < e.rows; ++r) {
        ColorRunEmulated(left[std::size_t(r)], right[std::size_t(r)], e.cols, row.data());
        e.html += "<TR>\r\n";
        for (const TColor c : row) {
            e.colors.push_back(c);
            e.html +=
                " <" + cell + " bgcolor=\"#" + Hex(c) + "\">" + s.cellText + "</" + cell + ">\r\n";
        }
        e.html += "</TR>\r\n";
    }
    e.html += "</TABLE>";
    return e;
}

void Compare(const GeneratedTable &got, const Expected &want) {
    Require(got.rows == want.rows && got.cols == want.cols, "grid size");
    Require(got.cellColors == want.colors, "cell colours");
    Require(got.html == want.html, "html text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TableSettings s;
    s.topLeft = in.ConsumeIntegral<TColor>();
    s.topRight = in.ConsumeIntegral<TColor>();
    s.bottomLeft = in.ConsumeIntegral<TColor>();
    s.bottomRight = in.ConsumeIntegral<TColor>();
    s.rows = in.ConsumeIntegralInRange(-99, 99);
    s.cols = in.ConsumeIntegralInRange(-99, 99);
    s.UseHeaderCells = in.ConsumeBool();
    s.widthUnit = in.ConsumeBool() ? SizeUnit::Percent : SizeUnit::Pixels;
    s.heightUnit = in.ConsumeBool() ? SizeUnit::Percent : SizeUnit::Pixels;
    for (AnsiString *text : {&s.border, &s.width, &s.height, &s.spacing, &s.padding, &s.cellText})
        *text = in.ConsumeRandomLengthString(64);

    const Expected want = Build(s);
    Compare(GenerateTable(s), want);

    // Buffers left over from another table, larger or smaller, must not show through.
    static GeneratedTable reused;
    GenerateTable(s, reused);
    Compare(reused, want);

    // The other styles, interpolation and text colours write into a buffer sized beforehand
    // from texts of any bytes: the sanitizers hold the sizing to account. With RGB runs the
    // cells keep the classic colours, and every cell holds the cell text once.
    TableSettings styled = s;
    styled.style = OutputStyle(in.ConsumeIntegralInRange(0, 2));
    styled.interpolation = Interpolation(in.ConsumeIntegralInRange(0, 2));
    styled.hue = HueDirection(in.ConsumeIntegralInRange(0, 3));
    styled.textColorMode = TextColorMode(in.ConsumeIntegralInRange(0, 2));
    styled.textColor = in.ConsumeIntegral<TColor>();
    const GeneratedTable fresh = GenerateTable(styled);
    GenerateTable(styled, reused);
    Require(reused.html == fresh.html && reused.cellColors == fresh.cellColors, "styled reuse");
    Require(fresh.rows == want.rows && fresh.cols == want.cols, "styled grid size");
    if (styled.interpolation == Interpolation::Rgb)
        Require(fresh.cellColors == want.colors, "styled cell colours");
    const bool html5 = styled.style == OutputStyle::Html5;
    const std::string close = html5 ? "</table>" : "</TABLE>";
    Require(fresh.html.size() >= close.size() &&
                fresh.html.compare(fresh.html.size() - close.size(), close.size(), close) == 0,
            "styled table end");
    return 0;
}
