#include "ansistring.h"

#include "asciirun.h"
#include "leadbyte.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef MAROVEL_CP932_TABLE
#include "cp932table.h"
#else
#include <iconv.h>
#include <stdexcept>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef MAROVEL_CP932_TABLE
// The WebAssembly build: its C library has no CP932, so each character is looked up in tables
// made from glibc's iconv when the site is built.
constexpr std::uint32_t kAsked = 1u << 24;
constexpr std::uint32_t kNoForm = 1u << 25;

int decode(const unsigned char *at, size_t length) {
    return Cp932TableDecode(at, length);
}

std::uint32_t encode(char16_t unit) {
    const long entry = Cp932TableEncode(unit);
    return entry < 0 ? kAsked | kNoForm : kAsked | static_cast<std::uint32_t>(entry);
}

size_t encodePair(const char16_t *pair, char *out) {
    return Cp932TableEncodePair(pair, out);
}
#else
// One converter per direction and thread; iconv_open is far dearer than a conversion.
class Converter {
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts one whole character; false when iconv does not take all of it.
    bool convertWhole(const void *in, size_t inLength, char *out, size_t &outLength) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *inBuf = static_cast<char *>(const_cast<void *>(in));
        size_t inLeft = inLength;
        char *outBuf = out;
        size_t outLeft = outLength;
        const size_t rc = iconv(m_cd, &inBuf, &inLeft, &outBuf, &outLeft);
        outLength = static_cast<size_t>(outBuf - out);
        return rc != static_cast<size_t>(-1) && inLeft == 0;
    }

private:
    iconv_t m_cd;
};

// Each character's conversion is asked of iconv once, the first time it occurs, and kept:
// CP932 is stateless, so a character converts the same wherever it stands. Table entries
// are 0 until asked; the tables live in zero pages that only the characters met touch.
// Threads may fill an entry at the same time; they write the same value.
constexpr std::uint32_t kAsked = 1u << 24;
constexpr std::uint32_t kNoForm = 1u << 25;

// CP932 to UTF-16, indexed by the byte for one-byte characters and by lead << 8 | trail
// for two-byte ones (lead bytes are 0x81 and above, so the two ranges never meet). An
// entry holds kAsked | the UTF-16 unit, or kAsked | kNoForm.
std::atomic<std::uint32_t> decodeTable[0x10000];

// UTF-16 unit to CP932: kAsked | length << 16 | the bytes (lead << 8 | trail for two),
// or kAsked | kNoForm.
std::atomic<std::uint32_t> encodeTable[0x10000];

std::uint32_t askDecode(const unsigned char *at, size_t length) {
    thread_local Converter fromAnsi("UTF-16LE", "CP932");
    char out[8];
    size_t outLength = sizeof out;
    if (!fromAnsi.convertWhole(at, length, out, outLength) || outLength != 2)
        return kAsked | kNoForm;
    return kAsked | static_cast<unsigned char>(out[0]) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(out[1])) << 8);
}

Converter &toAnsi() {
    thread_local Converter toAnsi("CP932", "UTF-16LE");
    return toAnsi;
}

std::uint32_t askEncode(char16_t unit) {
    const unsigned char in[2] = {static_cast<unsigned char>(unit & 0xFF),
                                 static_cast<unsigned char>(unit >> 8)};
    char out[8];
    size_t outLength = sizeof out;
    if (!toAnsi().convertWhole(in, sizeof in, out, outLength) || outLength < 1 || outLength > 2)
        return kAsked | kNoForm;
    std::uint32_t bytes = static_cast<unsigned char>(out[0]);
    if (outLength == 2)
        bytes = bytes << 8 | static_cast<unsigned char>(out[1]);
    return kAsked | static_cast<std::uint32_t>(outLength) << 16 | bytes;
}

// Writes the CP932 form of a surrogate pair (at most two bytes), or "?"; returns its length.
size_t encodePair(const char16_t *pair, char *out) {
    unsigned char in[4];
    for (int k = 0; k < 2; ++k) {
        in[2 * k] = static_cast<unsigned char>(pair[k] & 0xFF);
        in[2 * k + 1] = static_cast<unsigned char>(pair[k] >> 8);
    }
    char converted[8];
    size_t length = sizeof converted;
    if (!toAnsi().convertWhole(in, sizeof in, converted, length) || length > 2) {
        *out = '?';
        return 1;
    }
    std::memcpy(out, converted, length);
    return length;
}

// The UTF-16 unit of one CP932 character of `length` bytes at `at`, or -1 when it has none.
int decode(const unsigned char *at, size_t length) {
    const unsigned key = length == 1 ? at[0] : (unsigned(at[0]) << 8 | at[1]);
    std::uint32_t entry = decodeTable[key].load(std::memory_order_relaxed);
    if (entry == 0) {
        entry = askDecode(at, length);
        decodeTable[key].store(entry, std::memory_order_relaxed);
    }
    return entry & kNoForm ? -1 : int(entry & 0xFFFF);
}

std::uint32_t encode(char16_t unit) {
    std::uint32_t entry = encodeTable[unit].load(std::memory_order_relaxed);
    if (entry == 0) {
        entry = askEncode(unit);
        encodeTable[unit].store(entry, std::memory_order_relaxed);
    }
    return entry;
}

#endif

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

AnsiString AnsiFromUtf16(std::u16string_view text) {
    size_t withoutForm = 0;
    return AnsiFromUtf16(text, withoutForm);
}

AnsiString AnsiFromUtf16(std::u16string_view text, size_t &withoutForm) {
    AnsiString out;
    // At most two bytes per unit; the string is cut to its length at the end.
    out.resize(2 * text.size());
    char *o = out.data();
    const char16_t *p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // ASCII maps to itself.
        const size_t runEnd = AsciiEnd(p, i, n);
        for (; i < runEnd; ++i)
            *o++ = static_cast<char>(p[i]);
        // A run of other units, each one character, or two for a surrogate pair. A character
        // without a CP932 form becomes one "?".
        for (; i < n && p[i] >= 0x80; ++i) {
            const char16_t unit = p[i];
            if (isHighSurrogate(unit) && i + 1 < n && isLowSurrogate(p[i + 1])) {
                // Outside the basic plane, asked of iconv every time: CP932 has none of
                // these characters, but iconv drops some (the language tags) without a mark.
                const size_t length = encodePair(p + i, o);
                if (length == 1 && *o == '?')
                    ++withoutForm;
                o += length;
                ++i;
                continue;
            }
            if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
                *o++ = '?';
                ++withoutForm;
                continue;
            }
            const std::uint32_t entry = encode(unit);
            if (entry & kNoForm) {
                *o++ = '?';
                ++withoutForm;
            } else if ((entry >> 16 & 0xFF) == 2) {
                *o++ = static_cast<char>(entry >> 8 & 0xFF);
                *o++ = static_cast<char>(entry & 0xFF);
            } else {
                *o++ = static_cast<char>(entry & 0xFF);
            }
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

namespace {

// Reads CP932 bytes the one way every conversion from them shares: `ascii(from, to)` for
// each run of ASCII bytes, which map to themselves, and `unit(u)` for each other character.
template <typename Ascii, typename Unit>
void readAnsi(std::string_view bytes, Ascii ascii, Unit unit) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const size_t runEnd = AsciiEnd(p, i, n);
        ascii(p + i, p + runEnd);
        i = runEnd;
        if (i == n)
            break;
        // A run of non-ASCII characters; a trail byte may be ASCII, so walk by characters.
        size_t end = i;
        while (end < n && p[end] >= 0x80)
            end += IsDBCSLeadByte(p[end]) ? 2 : 1;
        end = std::min(end, n);
        while (i < end) {
            // A lead byte needs its trail byte within the run.
            const size_t length = IsDBCSLeadByte(p[i]) && i + 1 < end ? 2 : 1;
            const int decoded = length == 1 && IsDBCSLeadByte(p[i]) ? -1 : decode(p + i, length);
            if (decoded < 0) {
                // Mark the byte that starts no valid character and go on after it.
                unit(u'\uFFFD');
                ++i;
            } else {
                unit(static_cast<char16_t>(decoded));
                i += length;
            }
        }
    }
}

// UTF-8 bytes of one unit that CP932 decodes to: always in the basic plane, never a surrogate.
size_t utf8Bytes(char16_t u) {
    return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

} // namespace

size_t Utf16FromAnsi(std::string_view bytes, char16_t *out) {
    char16_t *o = out;
    readAnsi(
        bytes,
        [&](const unsigned char *from, const unsigned char *to) {
            // ASCII maps to itself: widen the whole run at once, through a local pointer that
            // the bytes read cannot alias.
            char16_t *w = o;
            for (; from < to; ++from)
                *w++ = *from;
            o = w;
        },
        [&](char16_t u) { *o++ = u; });
    return static_cast<size_t>(o - out);
}

size_t Utf8LengthFromAnsi(std::string_view bytes) {
    size_t length = 0;
    readAnsi(
        bytes,
        [&](const unsigned char *from, const unsigned char *to) {
            length += static_cast<size_t>(to - from);
        },
        [&](char16_t u) { length += utf8Bytes(u); });
    return length;
}

void Utf8FromAnsi(std::string_view bytes, char *out) {
    char *o = out;
    readAnsi(
        bytes,
        [&](const unsigned char *from, const unsigned char *to) {
            std::memcpy(o, from, static_cast<size_t>(to - from));
            o += to - from;
        },
        [&](char16_t u) {
            switch (utf8Bytes(u)) {
            case 1:
                *o++ = static_cast<char>(u);
                break;
            case 2:
                *o++ = static_cast<char>(0xC0 | u >> 6);
                *o++ = static_cast<char>(0x80 | (u & 0x3F));
                break;
            default:
                *o++ = static_cast<char>(0xE0 | u >> 12);
                *o++ = static_cast<char>(0x80 | (u >> 6 & 0x3F));
                *o++ = static_cast<char>(0x80 | (u & 0x3F));
            }
        });
}

std::u16string Utf16FromAnsi(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    out.resize(Utf16FromAnsi(bytes, out.data()));
    return out;
}

void AskForHugePages([[maybe_unused]] void *data, [[maybe_unused]] size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    if (bytes < 8 * huge)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = (begin + bytes) & ~(huge - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#endif
}

void ReserveFresh(AnsiString &text, size_t size) {
    if (size <= text.capacity())
        return;
    AnsiString fresh;
    fresh.reserve(size);
    AskForHugePages(fresh.data(), size);
    text = std::move(fresh);
}
