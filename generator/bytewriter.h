#pragma once

#include "hexdigit.h"
#include "tcolor.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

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
        std::memcpy(at, HexByte(static_cast<unsigned char>(RedOf(color))).data(), 2);
        std::memcpy(at + 2, HexByte(static_cast<unsigned char>(GreenOf(color))).data(), 2);
        std::memcpy(at + 4, HexByte(static_cast<unsigned char>(BlueOf(color))).data(), 2);
    }

private:
    char *m_at;
};
