#include "optionvalues.h"

#include "hexdigit.h"

#include <cstdio>

std::optional<int> WholeNumber(std::string_view text, int min, int max) {
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > max) // also keeps a long run of digits from overflowing
            return std::nullopt;
    }
    if (value < min)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> DecimalNumber(std::string_view text) {
    double value = 0, scale = 1;
    bool point = false, digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else if (value < 1e9) { // larger is out of every range anyway
                value = value * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return value;
}

std::optional<TColor> HexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    unsigned rgb = 0;
    for (const char c : text.substr(1)) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0)
            return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return RGBToColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string HexColorText(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next character of UTF-8 text from `i`, which it moves past it. A malformed or
// overlong sequence, or a surrogate, gives U+FFFD for its first byte alone.
char32_t nextCharacter(std::string_view text, std::size_t &i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
    } else {
        return kReplacement;
    }
    const std::size_t start = i;
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = start;
            return kReplacement;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        i = start;
        return kReplacement;
    }
    return c;
}

} // namespace

AnsiString AnsiFromUtf8(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return AnsiFromUtf16(units);
}

std::optional<char32_t> FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return c;
    }
    return std::nullopt;
}
