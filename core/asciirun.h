#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Where the run of ASCII bytes that starts at byte i of n ends: a word at a time while it
// lasts, as long texts are mostly ASCII.
inline std::size_t AsciiEnd(const unsigned char *p, std::size_t i, std::size_t n) {
    constexpr std::uint64_t high = 0x8080'8080'8080'8080u;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p + i, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) & high)
            break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (w & high)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

// The same for UTF-16 units below 0x80, four at a time.
inline std::size_t AsciiEnd(const char16_t *p, std::size_t i, std::size_t n) {
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (w & 0xFF80'FF80'FF80'FF80u)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}
