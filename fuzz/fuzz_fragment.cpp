// The web page's link reader with any bytes as the fragment: it must apply what it can,
// name each fault in one short line, and leave settings from which the generator makes a
// table whose UTF-8 is well-formed.
#include "fuzzcheck.h"
#include "linkreader.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool wellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80                ? 1
                              : b >= 0xC2 && b < 0xE0 ? 2
                              : b >= 0xE0 && b < 0xF0 ? 3
                              : b >= 0xF0 && b < 0xF5 ? 4
                                                      : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        const auto c1 = static_cast<unsigned char>(s[i + 1 < s.size() ? i + 1 : i]);
        if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 >= 0xA0) || (b == 0xF0 && c1 < 0x90) ||
            (b == 0xF4 && c1 >= 0x90))
            return false; // overlong, surrogate or beyond U+10FFFF
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view fragment(reinterpret_cast<const char *>(data), size);
    const SettingsReading reading = ReadLink(fragment);
    const std::vector<SettingFault> &errors = reading.faults;
    const TableRequest &request = reading.request;
    for (const SettingFault &e : errors) {
        // 64 characters of at most 4 bytes, or of escapes of 4 bytes a byte (\xFF), and "…".
        Require(e.name.size() <= 64 * 16 + 3, "an error's name is cut short");
        Require(e.message.size() <= 2 * (64 * 16 + 3) + 200, "an error's message is cut short");
        Require(e.message.find_first_of("\r\n") == std::string::npos, "a message is one line");
    }
    Require(errors.size() <= size, "at most one error per parameter");
    for (const GivenSetting &s : reading.accepted)
        Require(wellFormedUtf8(s.value), "a setting taken is well-formed UTF-8");
    // The cell text is bounded by the input, so the table is too.
    const GeneratedTable table = GenerateTable(request.settings);
    Require(wellFormedUtf8(EncodeTable(table.html, OutputEncoding::Utf8)),
            "the table's UTF-8 is well-formed");
    return 0;
}
