/*
 * Parsers and printers for option values, and the UTF-8 handling beneath them. One decoder,
 * nextCharacter, reads one character at a time and gives U+FFFD for each malformed sequence. The
 * CP932 conversion, the control-character search, the repair to well-formed UTF-8 and the message
 * form all walk text through it, so they agree on where a bad sequence starts and ends. The number
 * and colour readers take ASCII only and refuse any sign, space or other character.
 */
#include "optionvalues.h"

#include "bytewriter.h"
#include "hexdigit.h"

#include <algorithm>
#include <cstdio>

std::optional<int> WholeNumber(std::string_view text, int min, int max) {
    if (text.empty())
        return std::nullopt;
    // A long long, so value * 10 + 9 cannot overflow: value is at most max, an int, before each
    // step.
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > max) // also keeps a long run of digits from overflowing
            return std::nullopt;
    }
    // Checked only at the end, since the leading digits may lie below min: "0042" with min 1
    // passes 0, 0 and 4 on its way to 42.
    if (value < min)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> DecimalNumber(std::string_view text) {
    // Digits after the point are added at a falling scale: "4.5" gives 4, then 5 × 0.1 for 4.5;
    // "." alone has no digit and is refused, and ".5" gives 0.5.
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
    // Six hex digits are 24 bits and fit an unsigned: "#1A2b3C" gives 0x1A2B3C, split into 26, 43
    // and 60.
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
    // The string is filled with '#', and the colour's digits are written from its second byte on.
    std::string text(1 + ByteWriter::kColorDigits, '#');
    ByteWriter::writeColor(text.data() + 1, color);
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next character of UTF-8 text from `i`, which it moves past it. A malformed or overlong
// sequence, or a surrogate, gives U+FFFD for its longest start that could have been right (as
// browsers' decoders do), so that the page's text box and the table show the same text.
char32_t nextCharacter(std::string_view text, std::size_t &i, bool *malformed = nullptr) {
    // The payload bits gather six at a time: for E2 82 AC, c starts at 2 (E2 & 0x0F), then becomes
    // 0x82, then 0x20AC.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    // The second byte's range, narrower after E0, ED, F0 and F4 (no overlong form, surrogate
    // or code point past U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        if (malformed)
            *malformed = true;
        return kReplacement;
    }
    for (int k = 0; k < more; ++k) {
        const auto b = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        // A bad or missing continuation byte is not consumed: in E2 41, the U+FFFD covers E2
        // alone, and the next call reads 41 as "A".
        if (i >= text.size() || b < low || b > high) {
            if (malformed)
                *malformed = true;
            return kReplacement; // the bytes read so far are one malformed character
        }
        c = (c << 6) | (b & 0x3F);
        ++i;
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

// Reached here only with U+FFFD from a malformed sequence, which takes the three-byte branch and
// gives EF BF BD.
void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

AnsiString AnsiFromUtf8(std::string_view text) {
    std::size_t withoutForm = 0;
    return AnsiFromUtf8(text, withoutForm);
}

AnsiString AnsiFromUtf8(std::string_view text, std::size_t &withoutForm) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        // Characters past U+FFFF become surrogate pairs: U+1F600 leaves 0xF600, giving D800 + 0x3D
        // = D83D and DC00 + 0x200 = DE00.
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return AnsiFromUtf16(units, withoutForm);
}

std::string TextWithoutFormNote(std::size_t count) {
    // A count of 0 takes the plural wording.
    return std::to_string(count) +
           (count == 1 ? " character has no Shift-JIS form and was written as ?"
                       : " characters have no Shift-JIS form and were written as ?");
}

std::optional<char32_t> FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        // The U+FFFD from a malformed sequence is no control character, so bad bytes alone give no
        // result here.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return c;
    }
    return std::nullopt;
}

std::string WellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        bool malformed = false;
        const char32_t c = nextCharacter(text, i, &malformed);
        // A well-formed character keeps its own bytes, so only the malformed runs change length.
        if (malformed)
            appendUtf8(out, c);
        else
            out.append(text.substr(start, i - start));
    }
    return out;
}

std::string ShownValue(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        // Checked before decoding, so "…" comes only when a character remains: with most 3, "abcd"
        // gives "abc…" and "abc" gives "abc"; each escape counts as one character.
        if (shown == most)
            return out + "\xE2\x80\xA6"; // "…"
        const std::size_t start = i;
        bool malformed = false;
        const char32_t c = nextCharacter(text, i, &malformed);
        if (malformed) {
            // The bytes that made no character, as they were; at least the one that starts it.
            i = std::max(i, start + 1);
            // The bytes from start to i are the ones nextCharacter used up: either a bad lead byte
            // alone, or a lead and the good continuation bytes before the first bad one.
            for (std::size_t k = start; k < i; ++k)
                (out += "\\x") += HexByte(static_cast<unsigned char>(text[k]));
        } else if (c < 0x20 || c == 0x7F) {
            (out += "\\x") += HexByte(static_cast<unsigned char>(c));
        } else if (c >= 0x80 && c <= 0x9F) {
            (out += "\\u00") += HexByte(static_cast<unsigned char>(c));
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return '"' + ShownValue(text) + '"';
}
