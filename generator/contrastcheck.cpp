#include "contrastcheck.h"

#include "textcolor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Characters that draw nothing: white space, the zero-width and format characters, the soft
// hyphen (seen only where a line breaks at it; a cell's one line has no such break).
bool isInvisible(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0xAD || c < 0x20 || c == 0x7F || c == 0x1680 ||
           c == 0x180E || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || (c >= 0x205F && c <= 0x2064) || c == 0x3000 || c == 0xFEFF;
}

// HTML's named references for those characters (names are case-sensitive).
constexpr std::string_view kInvisibleNames[] = {"nbsp",
                                                "NonBreakingSpace",
                                                "ensp",
                                                "emsp",
                                                "emsp13",
                                                "emsp14",
                                                "numsp",
                                                "puncsp",
                                                "thinsp",
                                                "ThinSpace",
                                                "hairsp",
                                                "VeryThinSpace",
                                                "MediumSpace",
                                                "ThickSpace",
                                                "ZeroWidthSpace",
                                                "NegativeVeryThinSpace",
                                                "NegativeThinSpace",
                                                "NegativeMediumSpace",
                                                "NegativeThickSpace",
                                                "zwnj",
                                                "zwj",
                                                "lrm",
                                                "rlm",
                                                "shy",
                                                "NoBreak",
                                                "Tab",
                                                "NewLine",
                                                "InvisibleTimes",
                                                "it",
                                                "InvisibleComma",
                                                "ic",
                                                "ApplyFunction",
                                                "af"};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The reference at text[i] == '&': whether it shows something, and where it ends.
bool referenceShows(std::string_view text, std::size_t &i) {
    std::size_t k = i + 1;
    if (k < text.size() && text[k] == '#') {
        ++k;
        const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
        if (hex)
            ++k;
        const std::size_t digitsStart = k;
        std::uint32_t code = 0;
        for (; k < text.size(); ++k) {
            const char c = text[k];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<unsigned>(d),
                                           0x110000);
        }
        if (k == digitsStart) { // "&#" alone is shown as written
            ++i;
            return true;
        }
        if (k < text.size() && text[k] == ';')
            ++k;
        i = k;
        // 0x80 to 0x9F are read as Windows-1252's printable characters (bar the five it
        // lacks, which stay controls); 0, surrogates and code points past Unicode become
        // U+FFFD; all of those show.
        if (code >= 0x80 && code <= 0x9F)
            return code != 0x81 && code != 0x8D && code != 0x8F && code != 0x90 && code != 0x9D;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return true;
        return !isInvisible(code);
    }
    while (k < text.size() && isAsciiAlnum(text[k]))
        ++k;
    const std::string_view name = text.substr(i + 1, k - i - 1);
    const bool closed = k < text.size() && text[k] == ';';
    // nbsp and shy are also read without their semicolon, as browsers read old pages.
    const bool known = std::find(std::begin(kInvisibleNames), std::end(kInvisibleNames), name) !=
                       std::end(kInvisibleNames);
    if (known && (closed || name == "nbsp" || name == "shy")) {
        i = closed ? k + 1 : k;
        return false;
    }
    ++i; // any other reference, or a lone '&', shows something
    return true;
}

// Past the markup at text[i] == '<' when it starts a tag, comment or declaration (a letter,
// '/', '!' or '?' follows), else false: a '<' before anything else is text. The contents of
// script and style elements are skipped too.
bool skipMarkup(std::string_view text, std::size_t &i) {
    if (i + 1 >= text.size())
        return false;
    const char next = text[i + 1];
    if (text.substr(i, 4) == "<!--") {
        const std::size_t end = text.find("-->", i + 4);
        i = end == std::string_view::npos ? text.size() : end + 3;
        return true;
    }
    if (!isAsciiLetter(next) && next != '/' && next != '!' && next != '?')
        return false;
    std::size_t k = i + 1;
    const std::size_t nameStart = k;
    while (k < text.size() && (isAsciiAlnum(text[k]) || text[k] == '-'))
        ++k;
    const std::string name = lowerAscii(text.substr(nameStart, k - nameStart));
    // To the '>' that ends the tag, past any quoted attribute value.
    char quote = 0;
    for (; k < text.size(); ++k) {
        if (quote) {
            if (text[k] == quote)
                quote = 0;
        } else if (text[k] == '"' || text[k] == '\'') {
            quote = text[k];
        } else if (text[k] == '>') {
            break;
        }
    }
    i = k < text.size() ? k + 1 : text.size(); // an unclosed tag runs to the end
    if (name == "script" || name == "style") {
        const std::string lower = lowerAscii(text.substr(i));
        const std::size_t end = lower.find("</" + name);
        i = end == std::string::npos ? text.size() : i + end;
    }
    return true;
}

} // namespace

bool HasVisibleText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '<') {
            if (!skipMarkup(text, i))
                return true;
        } else if (b == '&') {
            if (referenceShows(text, i))
                return true;
        } else if (b < 0x80) {
            if (!isInvisible(b))
                return true;
            ++i;
        } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            // A CP932 pair; 81 40 is the ideographic space.
            if (!(b == 0x81 && i + 1 < text.size() && text[i + 1] == 0x40))
                return true;
            i += 2;
        } else {
            return true; // half-width katakana and the rest
        }
    }
    return false;
}

TColor CellTextColor(const TableSettings &settings, TColor cell) {
    switch (settings.textColorMode) {
    case TextColorMode::Auto:
        return AutoTextColor(cell);
    case TextColorMode::Fixed:
        return settings.textColor;
    case TextColorMode::None:
        break;
    }
    return clBlack;
}

LowestContrast FindLowestContrast(const TableSettings &settings, const GeneratedTable &table) {
    LowestContrast lowest;
    if (!HasVisibleText(settings.cellText)) {
        lowest.hasText = false;
        return lowest;
    }
    bool found = false;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor cell = table.cellColor(r, c), text = CellTextColor(settings, cell);
            const double ratio = ContrastRatio(cell, text);
            if (!found || ratio < lowest.ratio) {
                lowest = {ratio, r, c, cell, text};
                found = true;
            }
        }
    }
    return lowest;
}

namespace {

// Hundredths as a decimal: 245 is "2.45", with `keepZeros` false "2.4" for 240 and "7" for 700.
// Written from whole numbers: printf's floating point would add 9 KB to the WebAssembly module.
std::string hundredthsText(long long hundredths, bool keepZeros) {
    std::string text = std::to_string(hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    if (keepZeros || fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (keepZeros || fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

} // namespace

std::string ContrastRatioText(double ratio) {
    return hundredthsText(static_cast<long long>(std::floor(ratio * 100)), true);
}

std::string LeastRatioText(double ratio) {
    return hundredthsText(std::llround(ratio * 100), false);
}
