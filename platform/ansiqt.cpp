#include "ansiqt.h"

QString ToQString(const AnsiString &text) {
    // Written straight into the string's own buffer: the output box gets a whole table's
    // text at every keystroke.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    out.resize(
        static_cast<qsizetype>(Utf16FromAnsi(text, reinterpret_cast<char16_t *>(out.data()))));
    return out;
}

AnsiString ToAnsiString(const QString &text) {
    return AnsiFromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                             static_cast<size_t>(text.size())));
}
