// The module's exports, called by web/marovel.js. Text crosses as UTF-8 bytes in the module's
// memory; results stay valid until the next call, which reuses their buffers.

#include "ansistring.h"
#include "contrastcheck.h"
#include "fragment.h"
#include "gridsvg.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define MAROVEL_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// Fields a record of text is split into: unit and record separators, which no name, value or
// message holds.
constexpr char kField = '\x1F';
constexpr char kRecord = '\x1E';

// Where the loader writes its input; a vector, so the data is aligned for UTF-16 units too.
std::vector<char> input;

std::string_view inputText() {
    return {input.data(), input.size()};
}

// What marovel_generate returns: byte offsets and lengths into memory, read by the loader.
struct Result {
    std::uint32_t cp932, cp932Length;
    std::uint32_t utf8, utf8Length;
    std::uint32_t colors; // rows * cols words 0xRRGGBB
    std::uint32_t rows, cols, cellSize;
    std::uint32_t svg, svgLength;
    std::uint32_t errors, errorsLength; // name, message, fault, value; see MarovelGenerate
    std::uint32_t encoding;             // 0 UTF-8, 1 CP932: the link's choice for downloads
    // The lowest text contrast over the cells, in hundredths cut (as ContrastRatioText writes
    // it), its cell from 0, that cell's colour and its text's, 0xRRGGBB.
    std::uint32_t contrastHundredths, contrastRow, contrastCol, contrastCell, contrastText;
};

struct Output {
    GeneratedTable table;
    std::string utf8, svg, errors;
    std::vector<std::uint32_t> colors;
    Result result{};
} output;

std::uint32_t rgbWord(TColor c) {
    return RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c);
}

// The words the loader reads for a fault and a kind of value.
std::string_view faultName(FragmentFault fault) {
    switch (fault) {
    case FragmentFault::Unknown:
        return "unknown";
    case FragmentFault::TakesNoValue:
        return "takes-no-value";
    case FragmentFault::NeedsValue:
        return "needs-value";
    case FragmentFault::NotAccepted:
        break;
    }
    return "not-accepted";
}

std::string_view kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Switch:
        return "switch";
    case ValueKind::WholeNumber:
        return "whole-number";
    case ValueKind::Length:
        return "length";
    case ValueKind::Color:
        return "color";
    case ValueKind::TextColor:
        return "text-color";
    case ValueKind::Choice:
        return "choice";
    case ValueKind::Ratio:
        return "ratio";
    case ValueKind::Text:
        break;
    }
    return "text";
}

std::uint32_t address(const void *p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

} // namespace

// Room for a fragment of `size` bytes; the loader writes it there.
MAROVEL_EXPORT(marovel_input) char *MarovelInput(std::uint32_t size) {
    input.resize(size);
    return input.data();
}

// Reads the fragment left in the input, generates, and returns the Result.
MAROVEL_EXPORT(marovel_generate) const Result *MarovelGenerate() {
    TableRequest request;
    const std::vector<FragmentError> errors = ApplyFragment(inputText(), request);
    Output &o = output;
    GenerateTable(request.settings, o.table);
    o.utf8 = EncodeTable(o.table.html, OutputEncoding::Utf8);
    o.svg = GridSvg(o.table, request.cellSize);
    o.colors.resize(o.table.cellColors.size());
    for (std::size_t i = 0; i < o.colors.size(); ++i) {
        const TColor c = o.table.cellColors[i];
        o.colors[i] = rgbWord(c);
    }
    const LowestContrast lowest = FindLowestContrast(request.settings, o.table);
    // Per error its name, message, fault and value, each ended by kField, the error by kRecord.
    o.errors.clear();
    for (const FragmentError &e : errors) {
        for (const std::string_view field : {std::string_view(e.name), std::string_view(e.message),
                                             faultName(e.fault), std::string_view(e.value)})
            (o.errors += field) += kField;
        o.errors += kRecord;
    }
    o.result = {address(o.table.html.data()),
                static_cast<std::uint32_t>(o.table.html.size()),
                address(o.utf8.data()),
                static_cast<std::uint32_t>(o.utf8.size()),
                address(o.colors.data()),
                static_cast<std::uint32_t>(o.table.rows),
                static_cast<std::uint32_t>(o.table.cols),
                static_cast<std::uint32_t>(request.cellSize),
                address(o.svg.data()),
                static_cast<std::uint32_t>(o.svg.size()),
                address(o.errors.data()),
                static_cast<std::uint32_t>(o.errors.size()),
                request.encoding == OutputEncoding::Cp932 ? 1u : 0u,
                static_cast<std::uint32_t>(std::floor(lowest.ratio * 100)),
                static_cast<std::uint32_t>(lowest.row),
                static_cast<std::uint32_t>(lowest.col),
                rgbWord(lowest.cell),
                rgbWord(lowest.text)};
    return &o.result;
}

// The options table as text: per option its name, valueName, switch, defaultText, help,
// accepted, min, max, forHtml and forImages ("1" or "" for a yes or no), kind and choices,
// each ended by kField, the option by kRecord. Its length goes to *length.
MAROVEL_EXPORT(marovel_options) const char *MarovelOptions(std::uint32_t *length) {
    static const std::string text = [] {
        std::string t;
        auto yes = [](bool b) { return std::string_view(b ? "1" : ""); };
        for (const TableOption &option : TableOptions()) {
            const std::string min = std::to_string(option.min), max = std::to_string(option.max);
            for (const std::string_view field :
                 {option.name, option.valueName, yes(option.isSwitch()),
                  std::string_view(option.defaultText), std::string_view(option.help),
                  std::string_view(option.accepted), std::string_view(min), std::string_view(max),
                  yes(option.forHtml), yes(option.forImages), kindName(option.kind),
                  std::string_view(option.choices)})
                (t += field) += kField;
            t += kRecord;
        }
        return t;
    }();
    *length = static_cast<std::uint32_t>(text.size());
    return text.data();
}

namespace {

struct Converted {
    std::uint32_t data, length;     // the converted text (bytes, or UTF-16 units)
    std::uint32_t utf8, utf8Length; // for CP932 input: the same as UTF-8, as long as
                                    // Utf8LengthFromAnsi counts
};

struct Conversion {
    std::string ansi, utf8;
    std::u16string utf16;
    Converted result{};
} conversion;

} // namespace

// core's conversions on their own, so a test can hold them to the desktop's character by
// character. AnsiFromUtf16 of the `count` UTF-16 units left in the input:
MAROVEL_EXPORT(marovel_ansi_from_utf16) const Converted *MarovelAnsiFromUtf16(std::uint32_t count) {
    Conversion &c = conversion;
    c.utf16.resize(count);
    std::memcpy(c.utf16.data(), input.data(), std::min<std::size_t>(input.size(), 2 * count));
    c.ansi = AnsiFromUtf16(c.utf16);
    c.result = {address(c.ansi.data()), static_cast<std::uint32_t>(c.ansi.size()), 0, 0};
    return &c.result;
}

// Utf16FromAnsi, Utf8FromAnsi and Utf8LengthFromAnsi of the CP932 bytes left in the input.
MAROVEL_EXPORT(marovel_utf16_from_ansi) const Converted *MarovelUtf16FromAnsi() {
    Conversion &c = conversion;
    c.utf16 = Utf16FromAnsi(inputText());
    c.utf8.assign(Utf8LengthFromAnsi(inputText()), '\0');
    Utf8FromAnsi(inputText(), c.utf8.data());
    c.result = {address(c.utf16.data()), static_cast<std::uint32_t>(c.utf16.size()),
                address(c.utf8.data()), static_cast<std::uint32_t>(c.utf8.size())};
    return &c.result;
}
