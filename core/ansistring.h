#pragma once

#include <string>
#include <string_view>

// The program's own strings: code page 932 (Shift-JIS) bytes. std::string keeps
// a zero byte after its data, which the label's character copier relies on.
using AnsiString = std::string;

// Unicode (UTF-16) to CP932. A character without a CP932 form becomes one "?",
// as on a CP932 system; a lone surrogate counts as such a character.
AnsiString AnsiFromUtf16(std::u16string_view text);
// The same, adding to `withoutForm` the characters written as "?" for want of a CP932 form (a
// "?" in the text is no such character; one with a CP932 form, like U+301C, never counts).
AnsiString AnsiFromUtf16(std::u16string_view text, size_t &withoutForm);

// CP932 to Unicode (UTF-16). A byte that starts no valid character becomes
// U+FFFD and the next byte is tried afresh, so nothing after it is lost.
std::u16string Utf16FromAnsi(std::string_view bytes);
// The same into `out`, which has room for bytes.size() units (never more are needed);
// returns the number of units written.
size_t Utf16FromAnsi(std::string_view bytes, char16_t *out);
// CP932 to UTF-8, byte for byte what Utf16FromAnsi and a UTF-8 encoder give together, without
// the UTF-16 in between: the number of bytes it makes, and the bytes themselves into `out`,
// which has room for that many.
size_t Utf8LengthFromAnsi(std::string_view bytes);
void Utf8FromAnsi(std::string_view bytes, char *out);

// Asks that a large buffer not yet written come in huge pages, where the system hands them
// out on request: hundreds of megabytes are otherwise faulted in 4 KiB at a time as they are
// written, which can cost more than writing them.
void AskForHugePages(void *data, size_t bytes);
// Gives `text` room for `size` bytes, in huge pages when it is large. When it must grow, what
// it held is dropped rather than copied.
void ReserveFresh(AnsiString &text, size_t size);
