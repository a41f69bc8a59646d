#include "cp932table.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

#include "cp932tables.inc"

constexpr std::uint16_t kNone = 0xFFFF;
constexpr int kTrails = kLastTrail - kFirstTrail + 1;

// How a lead byte's row is kept: its index in kPairs (0 and up), kLinearRow - its index in
// kLinearLeads, or kNoRow when it decodes nothing.
constexpr int kNoRow = -1;
constexpr int kLinearRow = -2;

constexpr std::array<signed char, 256> makeLeadRows() {
    std::array<signed char, 256> rows{};
    rows.fill(kNoRow);
    for (std::size_t i = 0; i < std::size(kLeads); ++i)
        rows[kLeads[i]] = static_cast<signed char>(i);
    for (std::size_t i = 0; i < std::size(kLinearLeads); ++i)
        rows[kLinearLeads[i]] = static_cast<signed char>(kLinearRow - static_cast<int>(i));
    return rows;
}
constexpr std::array<signed char, 256> kLeadRows = makeLeadRows();

std::uint16_t decodePair(unsigned char lead, unsigned char trail) {
    const int row = kLeadRows[lead];
    if (row == kNoRow || trail < kFirstTrail || trail > kLastTrail)
        return kNone;
    if (row >= 0)
        return kPairs[static_cast<std::size_t>(row) * kTrails +
                      static_cast<std::size_t>(trail - kFirstTrail)];
    // A private use row: one unit after another, 0x7F skipped.
    if (trail == 0x7F)
        return kNone;
    return static_cast<std::uint16_t>(kLinearFirst[static_cast<std::size_t>(kLinearRow - row)] +
                                      (trail - kFirstTrail) - (trail > 0x7F ? 1 : 0));
}

// The encoding table, made on first use: the decoding tables inverted, in the order the
// tables' maker inverted them (one byte, then each lead byte's row), then the units where
// iconv encodes otherwise. Made at run time, so the module carries only the decoding tables.
const std::array<std::uint16_t, 0x10000> &encodeTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        t->fill(kNone);
        auto put = [&](std::uint16_t unit, std::uint16_t bytes) {
            if (unit != kNone && (!kInverseKeepsFirst || (*t)[unit] == kNone))
                (*t)[unit] = bytes;
        };
        for (int b = 0; b < 256; ++b)
            put(kSingle[b], static_cast<std::uint16_t>(b));
        for (int lead = 0; lead < 256; ++lead)
            for (int trail = kFirstTrail; trail <= kLastTrail; ++trail)
                put(decodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)),
                    static_cast<std::uint16_t>(lead << 8 | trail));
        for (std::size_t i = 0; i < std::size(kEncodeExceptions); i += 2)
            (*t)[kEncodeExceptions[i]] = kEncodeExceptions[i + 1];
        return t;
    }();
    return *table;
}

} // namespace

int Cp932TableDecode(const unsigned char *at, std::size_t length) {
    const std::uint16_t unit = length == 1 ? kSingle[at[0]] : decodePair(at[0], at[1]);
    return unit == kNone ? -1 : unit;
}

long Cp932TableEncode(char16_t unit) {
    const std::uint16_t bytes = encodeTable()[unit];
    if (bytes == kNone)
        return -1;
    return static_cast<long>(bytes > 0xFF ? 2 : 1) << 16 | bytes;
}

std::size_t Cp932TableEncodePair(const char16_t *pair, char *out) {
    const std::uint32_t c = 0x10000 + ((static_cast<std::uint32_t>(pair[0]) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(pair[1]) - 0xDC00);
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
