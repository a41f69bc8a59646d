#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Hexadecimal digits both ways, for every writer and reader of colours, escapes and
// percent-encoding in the program, so that case and range are decided once.

// The value of a hexadecimal digit, either case (0 to 15); -1 for any other character.
// Decimal digits are the first ten.
constexpr int HexDigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}

namespace hexdigit_detail {

// "00" to "FF", two characters per byte value: a table, because the generator writes three
// pairs per cell of tables of tens of thousands of cells.
constexpr std::array<char, 512> MakeHexPairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (int v = 0; v < 256; ++v) {
        pairs[static_cast<std::size_t>(2 * v)] = digits[v >> 4];
        pairs[static_cast<std::size_t>(2 * v + 1)] = digits[v & 15];
    }
    return pairs;
}
inline constexpr std::array<char, 512> kHexPairs = MakeHexPairs();

} // namespace hexdigit_detail

// A byte's two upper-case digits, "00" to "FF".
constexpr std::string_view HexByte(unsigned char byte) {
    return {&hexdigit_detail::kHexPairs[2 * std::size_t{byte}], 2};
}
