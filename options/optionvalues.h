#pragma once

#include "ansistring.h"
#include "tcolor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the options table reads and shows its values: plain functions on UTF-8 text, shared by
// the readers and the help lines.

// Plain ASCII decimal digits whose value lies in min..max; leading zeros are allowed.
std::optional<int> WholeNumber(std::string_view text, int min, int max);

// Plain ASCII decimal digits with at most one "." among them ("4.5", "7", "7."), not empty.
std::optional<double> DecimalNumber(std::string_view text);

// "#RRGGBB", hexadecimal digits in either case.
std::optional<TColor> HexColor(std::string_view text);
// The same form for a colour: "#FFFF00".
std::string HexColorText(TColor color);

// ASCII letters in lower case, for names given in any case.
std::string AsciiLower(std::string_view text);

// A value as a message shows it, safe for a terminal and one line long: control characters
// as \x1B or \u009B (a terminal would obey them), bytes that make no UTF-8 as \xFF, and cut
// after `most` characters with "…" (a value may be megabytes long).
inline constexpr std::size_t kShownCharacters = 64;
std::string ShownValue(std::string_view text, std::size_t most = kShownCharacters);
// The same in double quotes.
std::string Quoted(std::string_view text);

// UTF-8 text with each malformed sequence as one U+FFFD, as browsers decode it.
std::string WellFormedUtf8(std::string_view text);

// UTF-8 to CP932. A malformed sequence counts as a character CP932 lacks: one "?".
AnsiString AnsiFromUtf8(std::string_view text);
// The same, adding to `withoutForm` the characters written as "?" (see AnsiFromUtf16).
AnsiString AnsiFromUtf8(std::string_view text, std::size_t &withoutForm);
// "2 characters have no Shift-JIS form and were written as ?", for `count` such characters.
std::string TextWithoutFormNote(std::size_t count);
// The first control character (U+0000 to U+001F, U+007F to U+009F) of UTF-8 text, if any.
std::optional<char32_t> FirstControlCharacter(std::string_view text);
