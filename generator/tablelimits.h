#pragma once

// The limits of the window's boxes. The command line takes the same; the handlers skip a
// count above kMaxTableCount. The window description (tab.ui) states them once more, since
// uic cannot read constants: the window test holds it to these.
inline constexpr int kMinTableCount = 1;  // tate_b, yoko_b
inline constexpr int kMaxTableCount = 30; // tate_b, yoko_b
inline constexpr int kMaxBorder = 99;     // keisen
inline constexpr int kMaxSize = 9999;     // haba_ud, takasa_ud: table width and height
inline constexpr int kMaxSpacing = 99;    // k_haba_ud, yohaku_ud: cell spacing and padding
// How many characters the boxes take.
inline constexpr int kSpinEditLength = 2;  // tate_b, yoko_b, keisen
inline constexpr int kNumberBoxLength = 4; // haba, takasa, k_haba, yohaku

// The most rows or columns the generator emits: the most a two-character count box holds.
// Counts above it are taken as this many, so no count can overrun the edge arrays or make
// the text grow without bound.
inline constexpr int kMaxGeneratedCount = 99;
