/*
 * Builds, once, the table of every setting a front end may give, and the readers that put a value
 * into a TableRequest. Each Row pairs a name, its message and help words, range and default with a
 * capture-free reader. buildTable copies the rows into TableOption entries, attaching a choice's
 * names, its current-value getter and a unit by matching names, and composes the help line last.
 * TableOptions keeps that vector in a function-local static, so TableOption pointers stay
 * comparable. ApplyTableOption runs an option's reader and names the option in its fault;
 * EncodeTable and OutputHtml turn the CP932 table into the chosen output bytes.
 */
#include "tableoptions.h"

#include "contrastcheck.h"
#include "csscolor.h"
#include "hexdigit.h"
#include "optionvalues.h"
#include "tablelimits.h"

#include <cstdio>
#include <vector>

namespace {

// Every default below (help text, choice names, lengths) is read from this one default-constructed
// TableSettings, so help shows what the generator starts with.
const TableSettings kDefaults{};

// wholeNumberText(0, 5) is "a whole number from 0 to 5"; it becomes an option's accepted text and
// so the end of its faults.
std::string wholeNumberText(int min, int max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}
const std::string kColorText =
    "a CSS colour such as #FF0000, red, rgb(255 0 0) or oklch(62.8% 0.258 29.2)";

// The readable least as an example of a ratio: "4.5".
std::string exampleRatio() {
    return LeastRatioText(kReadableContrast);
}

// What the numbers count, for a front end that writes the unit beside its box.
constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
    {"border", "px"},   {"spacing", "px"},   {"padding", "px"},     {"width", "px %"},
    {"height", "px %"}, {"cell-size", "px"}, {"min-contrast", ":1"}};

// With the rows option this is Quoted("0") + " is not " + its accepted text, which
// ApplyTableOption then prefixes with "--rows: ".
std::string notAccepted(const TableOption &option, std::string_view value) {
    return Quoted(value) + " is not " + option.accepted;
}

// The readers, one per kind of value. Each sets its field only when the value is accepted.

std::string readCount(const TableOption &o, std::string_view value, int &into) {
    // WholeNumber is given the option's own range, so a value outside min..max fails here just as
    // non-numeric text does, and `into` keeps its old value.
    const std::optional<int> n = WholeNumber(value, o.min, o.max);
    if (!n)
        return notAccepted(o, value);
    into = *n;
    return {};
}

// A number the generator writes into the HTML as text; the window's arrows write plain
// decimals, so leading zeros are dropped.
std::string readNumberText(const TableOption &o, std::string_view value, AnsiString &into) {
    int n = 0;
    // The number is parsed through readCount into a local, so the text field changes only after it
    // is accepted; the field then holds std::to_string of the int, whatever spelling was given.
    std::string fault = readCount(o, value, n);
    if (fault.empty())
        into = std::to_string(n);
    return fault;
}

// "80" or "80px" for pixels, "80%" for percent.
std::string readLength(const TableOption &o, std::string_view value, AnsiString &into,
                       SizeUnit &unit) {
    std::string_view number = value;
    SizeUnit given = SizeUnit::Pixels;
    // Only one suffix comes off: "80%" reads 80 percent, while "80px" and "80" both read 80
    // pixels; a fault quotes the whole value as given, suffix included.
    if (number.ends_with('%')) {
        number.remove_suffix(1);
        given = SizeUnit::Percent;
    } else if (number.ends_with("px")) {
        number.remove_suffix(2);
    }
    const std::optional<int> n = WholeNumber(number, o.min, o.max);
    if (!n)
        return notAccepted(o, value);
    // The number and its unit are written together and only after the range check, so a refused
    // length leaves both as they were.
    into = std::to_string(*n);
    unit = given;
    return {};
}

// Any CSS colour, brought into sRGB; one CSS reads but a cell cannot show (translucent, or
// currentcolor) says why.
std::string readColor(const TableOption &o, std::string_view value, TColor &into) {
    const CssColorReading reading = ReadCssColor(value);
    // When there is no colour, the fault gives the reader's own reason if it has one (translucent,
    // currentcolor), else the option's accepted text.
    if (!reading.color)
        return reading.fault.empty() ? notAccepted(o, value) : Quoted(value) + " " + reading.fault;
    into = *reading.color;
    return {};
}

// One of a few names, in any case.
template <typename T, std::size_t N>
std::string readChoice(const TableOption &o, std::string_view value,
                       const std::pair<std::string_view, T> (&names)[N], T &into) {
    // The value is lowered once and then compared exactly, so "OKLCH" matches "oklch"; a fault
    // quotes the value as given, not the lowered one.
    const std::string given = AsciiLower(value);
    for (const auto &[name, meaning] : names) {
        if (given == name) {
            into = meaning;
            return {};
        }
    }
    return notAccepted(o, value);
}

constexpr std::pair<std::string_view, OutputStyle> kStyles[] = {{"classic", OutputStyle::Classic},
                                                                {"email", OutputStyle::Email},
                                                                {"html5", OutputStyle::Html5}};
constexpr std::pair<std::string_view, Interpolation> kInterpolations[] = {
    {"rgb", Interpolation::Rgb}, {"oklab", Interpolation::Oklab}, {"oklch", Interpolation::Oklch}};
constexpr std::pair<std::string_view, HueDirection> kHues[] = {
    {"shorter", HueDirection::Shorter},
    {"longer", HueDirection::Longer},
    {"increasing", HueDirection::Increasing},
    {"decreasing", HueDirection::Decreasing}};
constexpr std::pair<std::string_view, OutputEncoding> kEncodings[] = {
    {"utf-8", OutputEncoding::Utf8}, {"cp932", OutputEncoding::Cp932}};

// A choice's names joined: namesOf(kStyles, ", ", " or ") is "classic, email or html5".
template <typename T, std::size_t N>
std::string namesOf(const std::pair<std::string_view, T> (&names)[N], std::string_view separator,
                    std::string_view lastSeparator) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i)
        (text += i == 0 ? "" : i + 1 == N ? lastSeparator : separator) += names[i].first;
    return text;
}

// Returns the name of a value, or an empty view when no pair holds it; an empty result gives an
// empty default or current name.
template <typename T, std::size_t N>
std::string_view nameOf(const std::pair<std::string_view, T> (&names)[N], T value) {
    for (const auto &[name, meaning] : names)
        if (meaning == value)
            return name;
    return {};
}

// The cell text goes into every cell as it is: it is HTML. One line, so the output keeps the
// CR LF line breaks it promises.
std::string readText(const TableOption &, std::string_view value, TableRequest &r) {
    // Checked before anything is written, so a refused text leaves the cell text and its count
    // untouched.
    if (const std::optional<char32_t> c = FirstControlCharacter(value)) {
        // Control characters end at U+009F: two hexadecimal digits after "U+00".
        const std::string code = "U+00" + std::string(HexByte(static_cast<unsigned char>(*c)));
        return Quoted(value) + " holds a line break or another control character (" + code +
               "): the cell text is one line of HTML";
    }
    // Zeroed before the conversion that is given this field, so a count left by an earlier text
    // cannot carry into this one.
    r.textWithoutForm = 0;
    r.settings.cellText = AnsiFromUtf8(value, r.textWithoutForm);
    return {};
}

// A ratio such as "4.5" or "7": digits with at most one decimal point, 1 to 21.
std::string readContrast(const TableOption &o, std::string_view value, TableRequest &r) {
    const std::optional<double> ratio = DecimalNumber(value);
    // The ratio is compared with the option's int range as a double: "21" passes, while "21.5" and
    // "0.5" are refused.
    if (!ratio || *ratio < o.min || *ratio > o.max)
        return notAccepted(o, value);
    r.minContrast = *ratio;
    return {};
}

std::string readTextColor(const TableOption &o, std::string_view value, TableRequest &r) {
    // "auto" in any ASCII case switches to Auto and leaves textColor as it was; any other value
    // must be a colour.
    if (AsciiLower(value) == "auto") {
        r.settings.textColorMode = TextColorMode::Auto;
        return {};
    }
    // readColor writes textColor only on success, and the mode turns Fixed only then, so a refused
    // colour leaves both unchanged.
    std::string fault = readColor(o, value, r.settings.textColor);
    if (fault.empty())
        r.settings.textColorMode = TextColorMode::Fixed;
    return fault;
}

std::string lengthDefault(const AnsiString &size, SizeUnit unit) {
    // An empty size means no width is written, so help falls back to the row's noDefault ("default
    // none"); 100 with Percent gives "100%".
    if (size.empty())
        return {};
    return size + (unit == SizeUnit::Percent ? "%" : "px");
}

std::string textColorDefault() {
    // None yields an empty default, which again sends help to the row's "default none".
    switch (kDefaults.textColorMode) {
    case TextColorMode::Auto:
        return "auto";
    case TextColorMode::Fixed:
        return HexColorText(kDefaults.textColor);
    case TextColorMode::None:
        break;
    }
    return {};
}

std::string cp932ToUtf8(const AnsiString &text) {
    // The defaults' cell text is CP932 while help and messages are UTF-8, so the default goes
    // through the same conversion as the output.
    return EncodeTable(text, OutputEncoding::Utf8);
}

// The help line: what it sets, the range of a number, the window's control, the default.
std::string helpLine(const TableOption &o, std::string_view what, std::string_view control,
                     std::string_view noDefault = {}) {
    std::string line(what);
    // min != max marks a numeric option; choices, colours and text keep both at 0. For
    // min-contrast, with no control and no defaultText, this gives "least text contrast, 1 to 21;
    // default no check".
    if (o.min != o.max)
        line += ", " + std::to_string(o.min) + " to " + std::to_string(o.max);
    if (!control.empty())
        line += " (" + std::string(control) + ")";
    if (!o.defaultText.empty())
        line += "; default " + o.defaultText;
    else if (!noDefault.empty())
        line += "; " + std::string(noDefault);
    return line;
}

using Reader = std::string (*)(const TableOption &, std::string_view, TableRequest &);

// One option as it is written in the list below; a row may leave out the trailing noDefault.
struct Row {
    std::string_view name, valueName, what, control;
    ValueKind kind;
    std::string accepted, defaultText;
    int min, max;
    bool forHtml, forImages;
    Reader read;
    std::string_view noDefault = {};
};

std::vector<TableOption> buildTable() {
    const std::string count = wholeNumberText(kMinTableCount, kMaxTableCount);
    const std::string length =
        wholeNumberText(0, kMaxSize) + ", optionally followed by % (percent) or px (pixels)";
    // The rows' order is the table's order: --help lists the options so, and ReadSettings returns
    // accepted settings in it.
    const Row rows[] = {
        {"rows", "N", "rows", "縦 tate_b", ValueKind::WholeNumber, count,
         std::to_string(kDefaults.rows), kMinTableCount, kMaxTableCount, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             // These lambdas capture nothing, so each converts to the Reader function pointer that
             // TableOption stores.
             return readCount(o, v, r.settings.rows);
         }},
        {"cols", "N", "columns", "横 yoko_b", ValueKind::WholeNumber, count,
         std::to_string(kDefaults.cols), kMinTableCount, kMaxTableCount, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readCount(o, v, r.settings.cols);
         }},
        {"top-left", "C", "top-left colour", "左上", ValueKind::Color, kColorText,
         HexColorText(kDefaults.topLeft), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readColor(o, v, r.settings.topLeft);
         }},
        {"top-right", "C", "top-right colour", "右上", ValueKind::Color, kColorText,
         HexColorText(kDefaults.topRight), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readColor(o, v, r.settings.topRight);
         }},
        {"bottom-left", "C", "bottom-left colour", "左下", ValueKind::Color, kColorText,
         HexColorText(kDefaults.bottomLeft), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readColor(o, v, r.settings.bottomLeft);
         }},
        {"bottom-right", "C", "bottom-right colour", "右下", ValueKind::Color, kColorText,
         HexColorText(kDefaults.bottomRight), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readColor(o, v, r.settings.bottomRight);
         }},
        {"text", "T", "cell text, as HTML", "仮文字列 kari", ValueKind::Text,
         "one line of HTML text", cp932ToUtf8(kDefaults.cellText), 0, 0, true, false, readText},
        {"header", "", "header cells, TH instead of TD", "見出し CheckBox1", ValueKind::Switch, "",
         kDefaults.UseHeaderCells ? "on" : "", 0, 0, true, false,
         [](const TableOption &, std::string_view, TableRequest &r) {
             // A switch ignores its value and only turns on, so no value can set header cells off
             // again; document below works the same way.
             r.settings.UseHeaderCells = true;
             return std::string();
         }},
        {"border", "N", "border width", "枠線の太さ keisen", ValueKind::WholeNumber,
         wholeNumberText(0, kMaxBorder), kDefaults.border, 0, kMaxBorder, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readNumberText(o, v, r.settings.border);
         }},
        {"width", "W[%|px]", "table width", "幅 haba", ValueKind::Length, length,
         lengthDefault(kDefaults.width, kDefaults.widthUnit), 0, kMaxSize, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readLength(o, v, r.settings.width, r.settings.widthUnit);
         },
         "default none"},
        {"height", "H[%|px]", "table height", "高さ takasa", ValueKind::Length, length,
         lengthDefault(kDefaults.height, kDefaults.heightUnit), 0, kMaxSize, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readLength(o, v, r.settings.height, r.settings.heightUnit);
         },
         "default none"},
        {"spacing", "N", "cell spacing", "罫線の幅 k_haba", ValueKind::WholeNumber,
         wholeNumberText(0, kMaxSpacing), kDefaults.spacing, 0, kMaxSpacing, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readNumberText(o, v, r.settings.spacing);
         },
         "default none"},
        {"padding", "N", "cell padding", "内部余白 yohaku", ValueKind::WholeNumber,
         wholeNumberText(0, kMaxSpacing), kDefaults.padding, 0, kMaxSpacing, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readNumberText(o, v, r.settings.padding);
         },
         "default none"},
        {"style", "S", "classic, email or html5", "出力形式", ValueKind::Choice,
         namesOf(kStyles, ", ", " or "), std::string(nameOf(kStyles, kDefaults.style)), 0, 0, true,
         false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readChoice(o, v, kStyles, r.settings.style);
         }},
        {"interpolation", "I", "rgb, oklab or oklch", "補間", ValueKind::Choice,
         namesOf(kInterpolations, ", ", " or "),
         std::string(nameOf(kInterpolations, kDefaults.interpolation)), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readChoice(o, v, kInterpolations, r.settings.interpolation);
         }},
        {"hue", "H", "the hue's way round for oklch", "補間", ValueKind::Choice,
         namesOf(kHues, ", ", " or "), std::string(nameOf(kHues, kDefaults.hue)), 0, 0, true, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readChoice(o, v, kHues, r.settings.hue);
         }},
        {"text-color", "C", "text colour: auto or a colour", "文字色", ValueKind::TextColor,
         "auto or " + kColorText, textColorDefault(), 0, 0, true, false, readTextColor,
         "default none"},
        {"document", "", "a whole document: a page (html5) or a mail's", "出力形式",
         ValueKind::Switch, "", "", 0, 0, true, false,
         [](const TableOption &, std::string_view, TableRequest &r) {
             r.document = true;
             return std::string();
         }},
        {"min-contrast", "R", "least text contrast", "", ValueKind::Ratio,
         "a contrast ratio from 1 to 21, such as " + exampleRatio(), "", 1, 21, true, false,
         readContrast, "default no check"},
        {"encoding", "E", "output encoding: utf-8 or cp932", "", ValueKind::Choice,
         namesOf(kEncodings, ", ", " or "),
         std::string(nameOf(kEncodings, TableRequest{}.encoding)), 0, 0, true, false,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             return readChoice(o, v, kEncodings, r.encoding);
         }},
        {"cell-size", "N", "image cell size in pixels", "", ValueKind::WholeNumber,
         wholeNumberText(kMinCellSize, kMaxCellSize), std::to_string(TableRequest{}.cellSize),
         kMinCellSize, kMaxCellSize, false, true,
         [](const TableOption &o, std::string_view v, TableRequest &r) {
             // cell-size, like encoding, takes its default from TableRequest{}; it is the only row
             // marked for the images and not the HTML.
             return readCount(o, v, r.cellSize);
         }},
    };
    using Current = std::string_view (*)(const TableRequest &);
    // Only the four choices get a getter for the value a request holds, which the rules between
    // settings compare.
    const std::pair<std::string_view, Current> currents[] = {
        {"style", [](const TableRequest &r) { return nameOf(kStyles, r.settings.style); }},
        {"interpolation",
         [](const TableRequest &r) { return nameOf(kInterpolations, r.settings.interpolation); }},
        {"hue", [](const TableRequest &r) { return nameOf(kHues, r.settings.hue); }},
        {"encoding", [](const TableRequest &r) { return nameOf(kEncodings, r.encoding); }}};
    // The same names are joined by single spaces, so interpolation gets "rgb oklab oklch".
    const std::pair<std::string_view, std::string> choices[] = {
        {"style", namesOf(kStyles, " ", " ")},
        {"interpolation", namesOf(kInterpolations, " ", " ")},
        {"hue", namesOf(kHues, " ", " ")},
        {"encoding", namesOf(kEncodings, " ", " ")}};
    std::vector<TableOption> table;
    for (const Row &row : rows) {
        TableOption &o = table.emplace_back();
        o.name = row.name;
        o.valueName = row.valueName;
        o.accepted = row.accepted;
        o.kind = row.kind;
        // Matched by name, so a row with no entry keeps empty choices, a null current and an empty
        // unit.
        for (const auto &[name, names] : choices)
            if (name == row.name)
                o.choices = names;
        for (const auto &[name, current] : currents)
            if (name == row.name)
                o.current = current;
        for (const auto &[name, unit] : kUnits)
            if (name == row.name)
                o.unit = unit;
        o.defaultText = row.defaultText;
        o.min = row.min;
        o.max = row.max;
        o.forHtml = row.forHtml;
        o.forImages = row.forImages;
        o.read = row.read;
        // Composed last, since helpLine reads min, max and defaultText, which must already be
        // copied into o.
        o.help = helpLine(o, row.what, row.control, row.noDefault);
    }
    return table;
}

} // namespace

std::span<const TableOption> TableOptions() {
    // Built on the first call and kept in a function-local static, which C++ initialises once even
    // across threads; the span and every pointer into it stay valid, which lets ReadSettings
    // compare options by address.
    static const std::vector<TableOption> table = buildTable();
    return table;
}

const TableOption *FindTableOption(std::string_view name) {
    // A linear, case-sensitive match on the long name.
    for (const TableOption &option : TableOptions())
        if (option.name == name)
            return &option;
    return nullptr;
}

std::string ApplyTableOption(const TableOption &option, std::string_view value,
                             TableRequest &request) {
    // The reader decides both whether the value is accepted and what is written; a fault gets the
    // option's name in front, as in "--rows: " plus the reader's text.
    std::string fault = option.read(option, value, request);
    if (fault.empty())
        return fault;
    return "--" + std::string(option.name) + ": " + fault;
}

std::string EncodeTable(std::string_view cp932Html, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Cp932)
        return std::string(cp932Html);
    // The string is sized by Utf8LengthFromAnsi first, then filled in place by Utf8FromAnsi; CP932
    // output is returned as a copy of the bytes.
    std::string utf8(Utf8LengthFromAnsi(cp932Html), '\0');
    Utf8FromAnsi(cp932Html, utf8.data());
    return utf8;
}

std::string OutputHtml(const TableRequest &request, std::string_view cp932Table,
                       OutputEncoding encoding) {
    // A whole document wraps the CP932 table before encoding, and its declared charset follows the
    // output encoding, so the declaration and the bytes agree.
    if (!request.document)
        return EncodeTable(cp932Table, encoding);
    const DocumentCharset charset =
        encoding == OutputEncoding::Cp932 ? DocumentCharset::ShiftJis : DocumentCharset::Utf8;
    return EncodeTable(TableDocument(cp932Table, request.settings.style, charset), encoding);
}
