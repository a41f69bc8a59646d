// Writes the CP932 conversion tables of the WebAssembly build, asked of the C library's iconv
// ("CP932", glibc's) character by character, with the rules core/ansistring.cpp applies to
// iconv's answers: a character decodes when its one or two bytes give exactly one UTF-16 unit;
// a basic-plane unit encodes when it gives one or two bytes; a surrogate pair gives what iconv
// writes when that is at most two bytes (none for the characters iconv drops), else "?".
//
// Usage: makecp932tables <output.inc>. Run by the site's build on the build machine; the
// WebAssembly C library has no CP932 of its own.

#include "leadbyte.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kNone = 0xFFFF; // U+FFFF is no character; 0xFFFF no CP932 sequence
constexpr int kFirstTrail = 0x40, kLastTrail = 0xFC;

iconv_t openOrDie(const char *to, const char *from) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "makecp932tables: iconv cannot convert %s to %s\n", from, to);
        std::exit(1);
    }
    return cd;
}

// As core's Converter::convertWhole: the output, or false when iconv does not take it all.
bool convertWhole(iconv_t cd, const unsigned char *in, size_t inLength, std::string &out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[8];
    char *inBuf = reinterpret_cast<char *>(const_cast<unsigned char *>(in));
    size_t inLeft = inLength;
    char *outBuf = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &inBuf, &inLeft, &outBuf, &outLeft);
    out.assign(buffer, static_cast<size_t>(outBuf - buffer));
    return rc != static_cast<size_t>(-1) && inLeft == 0;
}

iconv_t fromAnsi, toAnsi;

std::uint16_t decode(const unsigned char *at, size_t length) {
    std::string out;
    if (!convertWhole(fromAnsi, at, length, out) || out.size() != 2)
        return kNone;
    const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) |
                                                 static_cast<unsigned char>(out[1]) << 8);
    if (unit == kNone) {
        std::fprintf(stderr, "makecp932tables: a sequence decodes to U+FFFF\n");
        std::exit(1);
    }
    return unit;
}

// The bytes as lead << 8 | trail, or the one byte; kNone when the unit has no form.
std::uint16_t encode(std::uint16_t unit) {
    const unsigned char in[2] = {static_cast<unsigned char>(unit & 0xFF),
                                 static_cast<unsigned char>(unit >> 8)};
    std::string out;
    if (!convertWhole(toAnsi, in, 2, out) || out.empty() || out.size() > 2)
        return kNone;
    const auto b0 = static_cast<unsigned char>(out[0]);
    return out.size() == 1
               ? b0
               : static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
}

void writeArray(FILE *f, const char *declaration, const std::vector<std::uint16_t> &values) {
    std::fprintf(f, "%s = {", declaration);
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(f, "%s0x%X,", i % 16 == 0 ? "\n" : "", values[i]);
    std::fprintf(f, "\n};\n");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecp932tables OUTPUT.inc\n");
        return 2;
    }
    fromAnsi = openOrDie("UTF-16LE", "CP932");
    toAnsi = openOrDie("CP932", "UTF-16LE");

    // Decoding: each byte that is no lead byte, and each lead byte with each trail byte.
    std::vector<std::uint16_t> single(256, kNone), leads, pairs;
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        if (!IsDBCSLeadByte(byte))
            single[b] = decode(&byte, 1);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsDBCSLeadByte(static_cast<unsigned char>(lead)))
            continue;
        leads.push_back(static_cast<std::uint16_t>(lead));
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char in[2] = {static_cast<unsigned char>(lead),
                                         static_cast<unsigned char>(trail)};
            const std::uint16_t unit = decode(in, 2);
            if (trail >= kFirstTrail && trail <= kLastTrail) {
                pairs.push_back(unit);
            } else if (unit != kNone) {
                std::fprintf(stderr, "makecp932tables: %02X %02X decodes; widen the trail range\n",
                             lead, trail);
                return 1;
            }
        }
    }

    // Encoding: the inverse of decoding, taking the first or the last sequence of those that
    // decode to the same unit (whichever leaves fewer exceptions), and the units where iconv
    // answers otherwise listed.
    auto inverse = [&](bool keepFirst) {
        std::vector<std::uint16_t> table(0x10000, kNone);
        auto put = [&](std::uint16_t unit, std::uint16_t bytes) {
            if (unit != kNone && (!keepFirst || table[unit] == kNone))
                table[unit] = bytes;
        };
        for (int b = 0; b < 256; ++b)
            put(single[b], static_cast<std::uint16_t>(b));
        for (size_t l = 0; l < leads.size(); ++l)
            for (int t = kFirstTrail; t <= kLastTrail; ++t)
                put(pairs[l * (kLastTrail - kFirstTrail + 1) +
                          static_cast<size_t>(t - kFirstTrail)],
                    static_cast<std::uint16_t>(leads[l] << 8 | t));
        return table;
    };
    std::vector<std::uint16_t> encoded(0x10000, kNone);
    for (unsigned u = 0; u < 0x10000; ++u)
        if (u < 0xD800 || u > 0xDFFF)
            encoded[u] = encode(static_cast<std::uint16_t>(u));
    auto exceptionsOf = [&](const std::vector<std::uint16_t> &table) {
        std::vector<std::uint16_t> list; // unit, bytes, unit, bytes, ...
        for (unsigned u = 0; u < 0x10000; ++u)
            if (encoded[u] != table[u] && (u < 0xD800 || u > 0xDFFF)) {
                list.push_back(static_cast<std::uint16_t>(u));
                list.push_back(encoded[u]);
            }
        return list;
    };
    const std::vector<std::uint16_t> firstExceptions = exceptionsOf(inverse(true));
    const std::vector<std::uint16_t> lastExceptions = exceptionsOf(inverse(false));
    const bool keepFirst = firstExceptions.size() <= lastExceptions.size();

    // Outside the basic plane: ranges of code points that do not become "?", with what they
    // become (CP932 has none of these characters, but iconv drops some without a mark).
    std::vector<std::uint16_t> supplementary; // first - 0x10000 >> 0, as four numbers a range
    std::vector<std::uint32_t> ranges;        // first, last, length, bytes
    for (std::uint32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const std::uint32_t v = c - 0x10000;
        const std::uint16_t high = static_cast<std::uint16_t>(0xD800 + (v >> 10));
        const std::uint16_t low = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
        const unsigned char in[4] = {
            static_cast<unsigned char>(high & 0xFF), static_cast<unsigned char>(high >> 8),
            static_cast<unsigned char>(low & 0xFF), static_cast<unsigned char>(low >> 8)};
        std::string out;
        if (!convertWhole(toAnsi, in, 4, out) || out.size() > 2)
            continue;
        std::uint32_t bytes = 0;
        for (unsigned char b : out)
            bytes = bytes << 8 | b;
        const auto length = static_cast<std::uint32_t>(out.size());
        const size_t n = ranges.size();
        if (n > 0 && ranges[n - 3] == c - 1 && ranges[n - 2] == length && ranges[n - 1] == bytes)
            ranges[n - 3] = c;
        else
            ranges.insert(ranges.end(), {c, c, length, bytes});
    }

    FILE *f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f,
                 "// Made by makecp932tables from the C library's iconv \"CP932\"; do not edit.\n");
    std::fprintf(f, "constexpr int kFirstTrail = 0x%X, kLastTrail = 0x%X;\n", kFirstTrail,
                 kLastTrail);
    std::fprintf(f, "constexpr bool kInverseKeepsFirst = %s;\n", keepFirst ? "true" : "false");
    // std::array, which may be empty, as a list with no entries may be on another C library.
    auto declared = [](const char *name, size_t size) {
        return "constexpr std::array<std::uint16_t, " + std::to_string(size) + "> " + name;
    };
    writeArray(f, declared("kSingle", single.size()).c_str(), single);
    // The rows of two-byte characters as the module keeps them: a row that decodes nothing is
    // left out; a row whose units run on by one from trail to trail, skipping only 0x7F (the
    // private use rows), is kept as its first unit; every other row in full.
    std::vector<std::uint16_t> storedLeads, storedPairs, linearLeads, linearFirst;
    constexpr int kTrails = kLastTrail - kFirstTrail + 1;
    for (size_t l = 0; l < leads.size(); ++l) {
        const auto row = pairs.begin() + static_cast<std::ptrdiff_t>(l * kTrails);
        bool empty = true, linear = row[0] != kNone;
        for (int t = kFirstTrail; t <= kLastTrail; ++t) {
            const std::uint16_t unit = row[t - kFirstTrail];
            empty = empty && unit == kNone;
            const int expected =
                t == 0x7F ? kNone : row[0] + (t - kFirstTrail) - (t > 0x7F ? 1 : 0);
            linear = linear && unit == expected;
        }
        if (empty)
            continue;
        if (linear) {
            linearLeads.push_back(leads[l]);
            linearFirst.push_back(row[0]);
        } else {
            storedLeads.push_back(leads[l]);
            storedPairs.insert(storedPairs.end(), row, row + kTrails);
        }
    }
    writeArray(f, declared("kLeads", storedLeads.size()).c_str(), storedLeads);
    writeArray(f, declared("kPairs", storedPairs.size()).c_str(), storedPairs);
    writeArray(f, declared("kLinearLeads", linearLeads.size()).c_str(), linearLeads);
    writeArray(f, declared("kLinearFirst", linearFirst.size()).c_str(), linearFirst);
    const auto &exceptions = keepFirst ? firstExceptions : lastExceptions;
    writeArray(f, declared("kEncodeExceptions", exceptions.size()).c_str(), exceptions);
    std::fprintf(f, "constexpr std::array<std::uint32_t, %zu> kSupplementary = {", ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i)
        std::fprintf(f, "%s0x%X,", i % 4 == 0 ? "\n" : "", ranges[i]);
    std::fprintf(f, "\n};\n");
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
