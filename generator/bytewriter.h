#pragma once

#include "tcolor.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace bytewriter_detail {

// "00" to "FF", two characters per byte value.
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

} // namespace bytewriter_detail

// Writes the generator's texts (the table's HTML, the grid's SVG) into a buffer sized
// beforehand, so that nothing is reallocated or checked per cell.
class ByteWriter {
public:
    // A colour's hex digits, RRGGBB.
    static constexpr std::size_t kColorDigits = 6;
    // The most an int takes in decimal, sign included.
    static constexpr std::size_t kIntDigits = 11;

    explicit ByteWriter(char *at)
        : m_at(at) {}

    void put(std::string_view text) {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    // The colour in #RRGGBB order, without the '#'.
    void putColor(TColor color) {
        writeColor(m_at, color);
        m_at += kColorDigits;
    }
    void putNumber(int number) { m_at = std::to_chars(m_at, m_at + kIntDigits, number).ptr; }
    // The next n bytes, for the caller to fill.
    char *take(std::size_t n) {
        char *at = m_at;
        m_at += n;
        return at;
    }
    // Where the next byte goes.
    char *position() const { return m_at; }

    // Writes the colour's kColorDigits digits at `at`: red first, though TColor holds red in
    // the low byte.
    static void writeColor(char *at, TColor color) {
        std::memcpy(at, &bytewriter_detail::kHexPairs[2 * RedOf(color)], 2);
        std::memcpy(at + 2, &bytewriter_detail::kHexPairs[2 * GreenOf(color)], 2);
        std::memcpy(at + 4, &bytewriter_detail::kHexPairs[2 * BlueOf(color)], 2);
    }

private:
    char *m_at;
};
