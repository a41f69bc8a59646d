#pragma once

// The CP932 conversions done the plain way, whole runs through iconv, as the yardstick for
// the program's table-driven ones: the same bytes and units must come out of both.

#include "leadbyte.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cp932reference {

class Converter {
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv_open");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much as it can; false at the first input it cannot take.
    bool convert(const char *&inBuf, size_t &inLeft, std::string &out) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char *outBuf = buffer;
            size_t outLeft = sizeof buffer;
            char *in = const_cast<char *>(inBuf);
            const size_t rc = iconv(m_cd, &in, &inLeft, &outBuf, &outLeft);
            inBuf = in;
            out.append(buffer, static_cast<size_t>(outBuf - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

inline void AppendUtf16Le(std::u16string &out, const std::string &le) {
    for (size_t k = 0; k + 1 < le.size(); k += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(le[k]) |
                                            (static_cast<unsigned char>(le[k + 1]) << 8)));
}

// Unicode to CP932: ASCII as it is, every other run through iconv; what iconv cannot map
// (a surrogate pair being one character) becomes one "?".
inline std::string AnsiFromUtf16(std::u16string_view text) {
    static Converter toAnsi("CP932", "UTF-16LE");
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < 0x80) {
            out.push_back(static_cast<char>(text[i++]));
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] >= 0x80)
            ++end;
        const std::u16string_view run = text.substr(i, end - i);
        const char *in = reinterpret_cast<const char *>(run.data());
        size_t inLeft = run.size() * sizeof(char16_t);
        while (!toAnsi.convert(in, inLeft, out)) {
            const char16_t *at = reinterpret_cast<const char16_t *>(in);
            size_t units = 1;
            if (at[0] >= 0xD800 && at[0] <= 0xDBFF && inLeft >= 4 && at[1] >= 0xDC00 &&
                at[1] <= 0xDFFF)
                units = 2;
            out.push_back('?');
            in += units * sizeof(char16_t);
            inLeft -= units * sizeof(char16_t);
        }
        i = end;
    }
    return out;
}

// CP932 to Unicode: ASCII as it is, every run of other characters through iconv; a byte
// that starts no valid character becomes U+FFFD and the next byte is tried afresh.
inline std::u16string Utf16FromAnsi(std::string_view bytes) {
    static Converter fromAnsi("UTF-16LE", "CP932");
    std::u16string out;
    std::string converted;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80)
            end += IsDBCSLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        end = std::min(end, bytes.size());
        const char *in = bytes.data() + i;
        size_t inLeft = end - i;
        converted.clear();
        while (!fromAnsi.convert(in, inLeft, converted)) {
            AppendUtf16Le(out, converted);
            converted.clear();
            out.push_back(u'\uFFFD');
            ++in;
            --inLeft;
        }
        AppendUtf16Le(out, converted);
        i = end;
    }
    return out;
}

} // namespace cp932reference
