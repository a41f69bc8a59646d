#include "ansiqt.h"

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// A fresh buffer of many megabytes is faulted in 4 KiB at a time as it is written, and those
// faults can cost more than the conversion itself. Where the system hands out huge pages
// on request, ask for them over the buffer's whole 2 MiB blocks.
void askForHugePages([[maybe_unused]] void *data, [[maybe_unused]] std::size_t bytes) {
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

} // namespace

QString ToQString(std::string_view text) {
    // Written straight into the string's own buffer: a whole table's text can run to
    // hundreds of megabytes.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    askForHugePages(out.data(), text.size() * sizeof(char16_t));
    out.resize(
        static_cast<qsizetype>(Utf16FromAnsi(text, reinterpret_cast<char16_t *>(out.data()))));
    return out;
}

QString ToQString(std::string_view text, qsizetype characters) {
    // A character takes at most two bytes, and only the last one decoded can differ for
    // being cut from the bytes after it.
    const auto bytes = static_cast<std::size_t>(std::max<qsizetype>(characters, 0)) * 2;
    QString part = ToQString(text.substr(0, std::min(bytes, text.size())));
    part.truncate(characters);
    return part;
}

AnsiString ToAnsiString(const QString &text) {
    return AnsiFromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                             static_cast<size_t>(text.size())));
}
