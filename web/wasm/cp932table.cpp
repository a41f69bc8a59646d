/*
 * Converts between single CP932 characters and UTF-16 units through generated tables: kSingle maps
 * each byte, and kPairs holds one row of trail-byte entries per lead byte listed in kLeads.
 * Decoding indexes these tables directly through kLeadRows, a lead-to-row map built at compile
 * time. Encoding uses a 65536-entry inverse table built on the first Cp932TableEncode call and
 * kept from then on. Characters beyond the BMP are found by range in kSupplementary.
 */
#include "cp932table.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

#include "cp932tables.inc"

// Marks a missing mapping in every table here; put skips source entries that hold it.
constexpr std::uint16_t kNone = 0xFFFF;
// Entries per kPairs row: one for each trail byte from kFirstTrail to kLastTrail, inclusive.
constexpr int kTrails = kLastTrail - kFirstTrail + 1;

// Which row of kPairs a lead byte has, or -1.
constexpr std::array<signed char, 256> makeLeadRows() {
    std::array<signed char, 256> rows{};
    rows.fill(-1);
    for (std::size_t i = 0; i < std::size(kLeads); ++i)
        rows[kLeads[i]] = static_cast<signed char>(i);
    return rows;
}
constexpr std::array<signed char, 256> kLeadRows = makeLeadRows();

// The encoding table, made on first use: the decoding tables inverted, then the units where
// iconv encodes otherwise. Made at run time, so the module carries only the decoding tables.
const std::array<std::uint16_t, 0x10000> &encodeTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        t->fill(kNone);
        auto put = [&](std::uint16_t unit, std::uint16_t bytes) {
            // With kInverseKeepsFirst set, the first byte sequence met for a unit wins, so single
            // bytes beat pairs and earlier rows beat later ones; otherwise the last one wins.
            if (unit != kNone && (!kInverseKeepsFirst || (*t)[unit] == kNone))
                (*t)[unit] = bytes;
        };
        for (int b = 0; b < 256; ++b)
            put(kSingle[b], static_cast<std::uint16_t>(b));
        for (std::size_t row = 0; row < std::size(kLeads); ++row)
            for (int trail = kFirstTrail; trail <= kLastTrail; ++trail)
                put(kPairs[row * kTrails + static_cast<std::size_t>(trail - kFirstTrail)],
                    static_cast<std::uint16_t>(kLeads[row] << 8 | trail));
        // Exceptions come as unit and bytes pairs, applied last and unconditionally over the
        // inverted tables.
        for (std::size_t i = 0; i < std::size(kEncodeExceptions); i += 2)
            (*t)[kEncodeExceptions[i]] = kEncodeExceptions[i + 1];
        return t;
    }();
    return *table;
}

} // namespace

// Returns the UTF-16 unit, or -1 when there is no mapping; a length of 1 reads only at[0], and any
// other length reads two bytes.
int Cp932TableDecode(const unsigned char *at, std::size_t length) {
    std::uint16_t unit = kNone;
    if (length == 1) {
        unit = kSingle[at[0]];
    } else if (const int row = kLeadRows[at[0]];
               row >= 0 && at[1] >= kFirstTrail && at[1] <= kLastTrail) {
        unit = kPairs[static_cast<std::size_t>(row) * kTrails +
                      static_cast<std::size_t>(at[1] - kFirstTrail)];
    }
    return unit == kNone ? -1 : unit;
}

long Cp932TableEncode(char16_t unit) {
    const std::uint16_t bytes = encodeTable()[unit];
    if (bytes == kNone)
        return -1;
    // Packs the byte count above bit 16 and the bytes below it: for example, bytes 0x1234 are
    // above 0xFF, so the result is 2 << 16 | 0x1234 = 0x21234.
    return static_cast<long>(bytes > 0xFF ? 2 : 1) << 16 | bytes;
}

std::size_t Cp932TableEncodePair(const char16_t *pair, char *out) {
    // Combines a surrogate pair into its code point: for example, D840 DC00 gives 0x10000 + (0x40
    // << 10) + 0 = 0x20000.
    const std::uint32_t c = 0x10000 + ((static_cast<std::uint32_t>(pair[0]) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(pair[1]) - 0xDC00);
    // kSupplementary holds groups of four: first and last code point, byte count, and bytes. The
    // first range containing c wins, and a count of 0 writes nothing.
    for (std::size_t i = 0; i < std::size(kSupplementary); i += 4) {
        if (c < kSupplementary[i] || c > kSupplementary[i + 1])
            continue;
        const std::uint32_t length = kSupplementary[i + 2], bytes = kSupplementary[i + 3];
        if (length == 2)
            *out++ = static_cast<char>(bytes >> 8);
        if (length >= 1)
            *out = static_cast<char>(bytes & 0xFF);
        return length;
    }
    *out = '?';
    return 1;
}
