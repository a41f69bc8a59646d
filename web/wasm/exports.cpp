// The module's exports, called by web/marovel.js. Text crosses as UTF-8 bytes in the module's
// memory; results stay valid until the next call, which reuses their buffers.

#include "ansistring.h"
#include "contrastcheck.h"
#include "csscolor.h"
#include "gridsvg.h"
#include "hexdigit.h"
#include "linkreader.h"
#include "optionvalues.h"
#include "settingrules.h"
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

// Descriptions and readings cross as JSON: the page parses them with the browser's own parser.
void putJson(std::string &out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            (out += '\\') += c;
        else if (b < 0x20)
            (out += "\\u00") += HexByte(b);
        else
            out += c;
    }
    out += '"';
}

// {"name":value,...} from pairs whose values are JSON already.
class JsonObject {
public:
    explicit JsonObject(std::string &out)
        : m_out(out) {
        m_out += '{';
    }
    ~JsonObject() { m_out += '}'; }
    JsonObject &text(std::string_view name, std::string_view value) {
        key(name);
        putJson(m_out, value);
        return *this;
    }
    JsonObject &raw(std::string_view name, std::string_view json) {
        key(name);
        m_out += json;
        return *this;
    }
    JsonObject &number(std::string_view name, int value) {
        return raw(name, std::to_string(value));
    }
    JsonObject &flag(std::string_view name, bool value) {
        return raw(name, value ? "true" : "false");
    }

private:
    void key(std::string_view name) {
        if (m_out.back() != '{')
            m_out += ',';
        putJson(m_out, name);
        m_out += ':';
    }
    std::string &m_out;
};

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
    std::uint32_t reading, readingLength; // the link's reading as JSON; see readingJson
    std::uint32_t encoding;               // 0 UTF-8, 1 CP932: the link's choice for downloads
    // The lowest text contrast over the cells, in hundredths cut (as ContrastRatioText writes
    // it; 0 when the cell text shows nothing), its cell from 0, that cell's colour and its
    // text's, 0xRRGGBB; and the least the settings ask for (min-contrast, else the readable
    // least), in hundredths.
    std::uint32_t contrastHundredths, contrastRow, contrastCol, contrastCell, contrastText;
    std::uint32_t leastHundredths;
    // The cell text's characters that CP932 lacks, written as "?" (the table is made in CP932).
    std::uint32_t textWithoutForm;
};

struct Output {
    GeneratedTable table;
    std::string cp932Document, utf8, svg, reading;
    std::vector<std::uint32_t> colors;
    Result result{};
} output;

std::uint32_t rgbWord(TColor c) {
    return RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c);
}

std::string_view faultName(SettingFaultKind kind) {
    switch (kind) {
    case SettingFaultKind::Unknown:
        return "unknown";
    case SettingFaultKind::TakesNoValue:
        return "takes-no-value";
    case SettingFaultKind::NeedsValue:
        return "needs-value";
    case SettingFaultKind::BreaksRule:
        return "breaks-rule";
    case SettingFaultKind::NotAccepted:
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

std::uint32_t hundredths(double ratio) {
    return static_cast<std::uint32_t>(std::floor(ratio * 100 + 1e-9));
}

// For a colour refused though CSS reads it: "reason" (alpha, transparent, currentcolor) and for
// alpha the "alpha" as given, for the page to say why in its own words.
void colourRefusal(JsonObject &o, const SettingFault &f) {
    const TableOption *option = FindTableOption(f.name);
    if (f.kind != SettingFaultKind::NotAccepted || !option ||
        (option->kind != ValueKind::Color && option->kind != ValueKind::TextColor))
        return;
    const CssColorReading reading = ReadCssColor(f.value);
    switch (reading.refusal) {
    case CssColorReading::Refusal::Alpha:
        o.text("reason", "alpha").text("alpha", reading.alpha);
        break;
    case CssColorReading::Refusal::Transparent:
        o.text("reason", "transparent");
        break;
    case CssColorReading::Refusal::CurrentColor:
        o.text("reason", "currentcolor");
        break;
    case CssColorReading::Refusal::None:
        break;
    }
}

// {"settings":[[name,value],...],"faults":[{name,fault,value,message[,needs,needsValue,
// given][,reason,alpha]}],"notes":[{name,value,written}]}: what the link set, as given, what it was
// refused, and the colours brought into sRGB, for the page to set its controls and say the faults
// and notes in its own words.
void readingJson(std::string &out, const SettingsReading &reading, bool withSettings = true) {
    out.clear();
    out += "{\"settings\":[";
    for (const GivenSetting &s : withSettings ? reading.accepted : std::vector<GivenSetting>{}) {
        out += out.back() == '[' ? "[" : ",[";
        putJson(out, s.option->name);
        out += ',';
        putJson(out, s.value);
        out += ']';
    }
    out += "],\"faults\":[";
    for (const SettingFault &f : reading.faults) {
        if (out.back() != '[')
            out += ',';
        JsonObject o(out);
        o.text("name", f.name).text("fault", faultName(f.kind)).text("value", f.value);
        o.text("message", f.message);
        colourRefusal(o, f);
        if (f.rule)
            o.text("needs", f.rule->needs)
                .text("needsValue", f.rule->value)
                .text("given", f.otherValue);
    }
    out += "],\"notes\":[";
    for (const ColorNote &n : reading.notes) {
        if (out.back() != '[')
            out += ',';
        JsonObject(out).text("name", n.name).text("value", n.value).text("written", n.written);
    }
    out += "]}";
}

} // namespace

// Room for a fragment of `size` bytes; the loader writes it there.
MAROVEL_EXPORT(marovel_input) char *MarovelInput(std::uint32_t size) {
    input.resize(size);
    return input.data();
}

// Reads the fragment left in the input, generates, and returns the Result.
MAROVEL_EXPORT(marovel_generate) const Result *MarovelGenerate() {
    const SettingsReading reading = ReadLink(inputText());
    const TableRequest &request = reading.request;
    Output &o = output;
    GenerateTable(request.settings, o.table);
    // A whole document declares the encoding of its bytes: Shift_JIS in the CP932 download,
    // utf-8 in the copy.
    o.utf8 = OutputHtml(request, o.table.html, OutputEncoding::Utf8);
    if (request.document)
        o.cp932Document = OutputHtml(request, o.table.html, OutputEncoding::Cp932);
    const std::string &cp932 = request.document ? o.cp932Document : o.table.html;
    o.svg = GridSvg(o.table, request.cellSize);
    o.colors.resize(o.table.cellColors.size());
    for (std::size_t i = 0; i < o.colors.size(); ++i)
        o.colors[i] = rgbWord(o.table.cellColors[i]);
    const LowestContrast lowest = FindLowestContrast(request.settings, o.table);
    // Only the faults: the page has its settings, and a cell text may be megabytes.
    readingJson(o.reading, reading, false);
    o.result = {address(cp932.data()),
                static_cast<std::uint32_t>(cp932.size()),
                address(o.utf8.data()),
                static_cast<std::uint32_t>(o.utf8.size()),
                address(o.colors.data()),
                static_cast<std::uint32_t>(o.table.rows),
                static_cast<std::uint32_t>(o.table.cols),
                static_cast<std::uint32_t>(request.cellSize),
                address(o.svg.data()),
                static_cast<std::uint32_t>(o.svg.size()),
                address(o.reading.data()),
                static_cast<std::uint32_t>(o.reading.size()),
                request.encoding == OutputEncoding::Cp932 ? 1u : 0u,
                lowest.hasText ? hundredths(lowest.ratio) : 0u, // 0: no text to measure
                static_cast<std::uint32_t>(lowest.row),
                static_cast<std::uint32_t>(lowest.col),
                rgbWord(lowest.cell),
                rgbWord(lowest.text),
                hundredths(request.minContrast > 0 ? request.minContrast : kReadableContrast),
                static_cast<std::uint32_t>(request.textWithoutForm)};
    return &o.result;
}

namespace {

// Where a text is and how long, for the loader to read.
struct Text {
    std::uint32_t data, length;
};

const Text *textAt(const std::string &text) {
    static Text at;
    at = {address(text.data()), static_cast<std::uint32_t>(text.size())};
    return &at;
}

} // namespace

// Reads the fragment left in the input without generating: its reading as JSON (readingJson).
// For a page that opens a link: one reading sets every control.
MAROVEL_EXPORT(marovel_read_link) const Text *MarovelReadLink() {
    static std::string text;
    readingJson(text, ReadLink(inputText()));
    return textAt(text);
}

// The same reading's faults only ({"settings":[],"faults":[...]}): what a page asks at each key,
// before it makes a table, so that a half-typed value never replaces the last good table.
MAROVEL_EXPORT(marovel_check_link) const Text *MarovelCheckLink() {
    static std::string text;
    readingJson(text, ReadLink(inputText()), false);
    return textAt(text);
}

namespace {

// The styles meant for mail, which Gmail clips past kGmailClipBytes: their names, separated by
// spaces, asked of the generator through the style option's own reader.
std::string mailStyles() {
    std::string names;
    const TableOption *style = FindTableOption("style");
    const std::string_view choices = style->choices;
    for (std::size_t start = 0; start < choices.size();) {
        const std::size_t end = std::min(choices.find(' ', start), choices.size());
        const std::string_view name = choices.substr(start, end - start);
        TableRequest request;
        style->read(*style, name, request);
        if (GmailClips(request.settings.style, kGmailClipBytes + 1))
            (names += names.empty() ? "" : " ") += name;
        start = end + 1;
    }
    return names;
}

} // namespace

// Reads the text left in the input as one CSS colour (csscolor.h), for a page that keeps a
// colour picker in step with a box: {"color":"#RRGGBB","mapped":bool}, or {"fault":reason},
// the reason empty when the text is no CSS colour at all.
MAROVEL_EXPORT(marovel_read_color) const Text *MarovelReadColor() {
    static std::string text;
    const CssColorReading reading = ReadCssColor(inputText());
    text.clear();
    if (reading.color)
        JsonObject(text).text("color", HexColorText(*reading.color)).flag("mapped", reading.mapped);
    else
        JsonObject(text).text("fault", reading.fault);
    return textAt(text);
}

// The options table as JSON, for the page to build its controls' limits, defaults, choices
// and checks from: {"options":[{name,valueName,isSwitch,defaultText,help,accepted,min,max,
// forHtml,forImages,kind,choices,unit}],"rules":[{option,needs,value}],"readableContrast":r,
// "gmailClipBytes":n,"mailStyles":"classic email"}.
MAROVEL_EXPORT(marovel_options) const Text *MarovelOptions() {
    static const std::string text = [] {
        std::string t = "{\"options\":[";
        for (const TableOption &option : TableOptions()) {
            if (t.back() != '[')
                t += ',';
            JsonObject o(t);
            o.text("name", option.name).text("valueName", option.valueName);
            o.flag("isSwitch", option.isSwitch()).text("defaultText", option.defaultText);
            o.text("help", option.help).text("accepted", option.accepted);
            o.number("min", option.min).number("max", option.max);
            o.flag("forHtml", option.forHtml).flag("forImages", option.forImages);
            o.text("kind", kindName(option.kind)).text("choices", option.choices);
            o.text("unit", option.unit);
        }
        t += "],\"rules\":[";
        for (const SettingRule &rule : SettingRules()) {
            if (t.back() != '[')
                t += ',';
            JsonObject(t)
                .text("option", rule.option)
                .text("needs", rule.needs)
                .text("value", rule.value);
        }
        t += "],\"readableContrast\":" + LeastRatioText(kReadableContrast);
        t += ",\"gmailClipBytes\":" + std::to_string(kGmailClipBytes) + ",\"mailStyles\":";
        putJson(t, mailStyles());
        return t + "}";
    }();
    return textAt(text);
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
