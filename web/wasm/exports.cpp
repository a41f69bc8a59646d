// The module's exports, called by web/marovel.js. Text crosses as UTF-8 bytes in the module's
// memory; results stay valid until the next call, which reuses their buffers.

#include "fragment.h"
#include "gridsvg.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <cstdint>
#include <string>
#include <vector>

#define MAROVEL_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// Fields a record of text is split into: unit and record separators, which no name, value or
// message holds.
constexpr char kField = '\x1F';
constexpr char kRecord = '\x1E';

std::string input;

// What marovel_generate returns: byte offsets and lengths into memory, read by the loader.
struct Result {
    std::uint32_t cp932, cp932Length;
    std::uint32_t utf8, utf8Length;
    std::uint32_t colors; // rows * cols words 0xRRGGBB
    std::uint32_t rows, cols, cellSize;
    std::uint32_t svg, svgLength;
    std::uint32_t errors, errorsLength; // name kField message kRecord ...
    std::uint32_t encoding;             // 0 UTF-8, 1 CP932: the link's choice for downloads
};

struct Output {
    GeneratedTable table;
    std::string utf8, svg, errors;
    std::vector<std::uint32_t> colors;
    Result result{};
} output;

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
    const std::vector<FragmentError> errors = ApplyFragment(input, request);
    Output &o = output;
    GenerateTable(request.settings, o.table);
    o.utf8 = EncodeTable(o.table.html, OutputEncoding::Utf8);
    o.svg = GridSvg(o.table, request.cellSize);
    o.colors.resize(o.table.cellColors.size());
    for (std::size_t i = 0; i < o.colors.size(); ++i) {
        const TColor c = o.table.cellColors[i];
        o.colors[i] = RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c);
    }
    o.errors.clear();
    for (const FragmentError &e : errors)
        ((o.errors += e.name) += kField) += e.message + kRecord;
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
                request.encoding == OutputEncoding::Cp932 ? 1u : 0u};
    return &o.result;
}

// The options table as text: per option name, valueName, switch ("1" or ""), defaultText,
// help, accepted, min, max, each ended by kField, the option by kRecord. Its length goes to
// *length.
MAROVEL_EXPORT(marovel_options) const char *MarovelOptions(std::uint32_t *length) {
    static const std::string text = [] {
        std::string t;
        for (const TableOption &option : TableOptions()) {
            for (const std::string_view field :
                 {option.name, option.valueName, std::string_view(option.isSwitch() ? "1" : ""),
                  std::string_view(option.defaultText), std::string_view(option.help),
                  std::string_view(option.accepted)})
                (t += field) += kField;
            ((t += std::to_string(option.min)) += kField) += std::to_string(option.max);
            (t += kField) += kRecord;
        }
        return t;
    }();
    *length = static_cast<std::uint32_t>(text.size());
    return text.data();
}
