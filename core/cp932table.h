#pragma once

#include <cstddef>
#include <cstdint>

// CP932 one character at a time from tables made at build time from glibc's iconv, for the
// WebAssembly build, whose C library has no CP932. core/ansistring.cpp uses these in place of
// iconv when built with MAROVEL_CP932_TABLE, so every conversion runs the same code around them.

// The UTF-16 unit of the CP932 character of `length` (1 or 2) bytes at `at`, or -1 when it
// has none.
int Cp932TableDecode(const unsigned char *at, std::size_t length);

// The CP932 form of a basic-plane unit that is no surrogate: its length (1 or 2) << 16 | its
// bytes (lead << 8 | trail for two), or -1 when it has none.
long Cp932TableEncode(char16_t unit);

// Writes what a surrogate pair becomes (at most two bytes, nothing for a character that is
// dropped, or "?") and returns its length.
std::size_t Cp932TableEncodePair(const char16_t *pair, char *out);
