// Writes core's CP932 conversions of every character and of every byte sequence that decides
// decoding, to standard output, for cp932-equal.mjs to hold the WebAssembly module's table
// conversions to. Built natively, where core converts with glibc's iconv "CP932".
//
// Layout (little-endian): for each code point U+0000 to U+10FFFF (a surrogate as a lone
// unit), AnsiFromUtf16's length as one byte and its bytes. Then for each byte sequence of
// DecodedSequences (cp932-sequences.mjs makes the same), the UTF-16 units' count (4 bytes)
// and units (2 bytes each), then Utf8LengthFromAnsi (4 bytes) and Utf8FromAnsi's bytes.

#include "ansistring.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void putWord(std::string &out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out += static_cast<char>(v >> (8 * k));
}

// Each byte alone; each pair of bytes; and for each first byte, that byte before each byte in
// turn, as one text (lead bytes meeting ASCII, invalid trails and each other in runs).
std::vector<std::string> decodedSequences() {
    std::vector<std::string> list;
    for (int b = 0; b < 256; ++b)
        list.push_back(std::string(1, static_cast<char>(b)));
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            list.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    for (int lead = 0; lead < 256; ++lead) {
        std::string text;
        for (int b = 0; b < 256; ++b)
            text += {static_cast<char>(lead), static_cast<char>(b)};
        list.push_back(text);
    }
    return list;
}

} // namespace

int main() {
    std::string out;
    for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
        // Built unit by unit: GCC 12 warns wrongly (-Wrestrict) on assigning a braced list.
        std::u16string units;
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        const AnsiString ansi = AnsiFromUtf16(units);
        out += static_cast<char>(ansi.size());
        out += ansi;
    }
    for (const std::string &bytes : decodedSequences()) {
        const std::u16string units = Utf16FromAnsi(bytes);
        putWord(out, static_cast<std::uint32_t>(units.size()));
        for (const char16_t u : units) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        }
        std::string utf8(Utf8LengthFromAnsi(bytes), '\0');
        Utf8FromAnsi(bytes, utf8.data());
        putWord(out, static_cast<std::uint32_t>(utf8.size()));
        out += utf8;
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
               ? 0
               : 1;
}
