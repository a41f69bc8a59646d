/*
 * Parses a spin edit's text into a 32-bit signed integer, and SpinEditValue falls back to a
 * caller-given minimum when parsing fails.
 */
#include "spinvalue.h"

#include "hexdigit.h"

#include <cstdint>
#include <limits>

namespace {

int digitValue(char c, int base) {
    const int digit = HexDigitValue(static_cast<unsigned char>(c));
    // A digit at or past the base, such as 'F' in decimal text, counts as invalid.
    return digit < base ? digit : -1;
}

} // namespace

std::optional<int> ParseSpinEditText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Empty text, or a sign or '$' with no digits after it, is rejected.
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^31 for the most negative value; any more is out.
    const std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the magnitude never outgrows int64: "-2147483648" passes
        // against a limit of 2^31, while "2147483648" fails.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int SpinEditValue(std::string_view text, int minValue) {
    return ParseSpinEditText(text).value_or(minValue);
}
