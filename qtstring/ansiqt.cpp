#include "ansiqt.h"

#include <algorithm>

QString ToQString(std::string_view text) {
    // Written straight into the string's own buffer: a whole table's text can run to
    // hundreds of megabytes.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    AskForHugePages(out.data(), text.size() * sizeof(char16_t));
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
    size_t withoutForm = 0;
    return ToAnsiString(text, withoutForm);
}

AnsiString ToAnsiString(const QString &text, size_t &withoutForm) {
    return AnsiFromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                             static_cast<size_t>(text.size())),
                         withoutForm);
}
