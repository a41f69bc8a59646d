#pragma once

#include "tablegenerator.h"

#include <string>
#include <string_view>

// How readable the cell text is in the worst cell: the lowest WCAG 2 contrast ratio between a
// cell's colour and the colour its text is drawn in. With no text colour written, a browser
// draws the text in its default black, so that is what is measured.

// WCAG 2's least ratio for body text (level AA).
inline constexpr double kReadableContrast = 4.5;

struct LowestContrast {
    double ratio = 21.0;  // 1 to 21
    int row = 0, col = 0; // 0-based; the first such cell in row order
    TColor cell = clWhite, text = clBlack;
    bool hasText = true; // false: the cell text shows nothing, and no contrast is measured
};

// Whether the cell text (CP932 HTML, as it goes into each cell) shows any character: not when
// it is empty or holds only tags, comments, white space (spaces, &nbsp;, &#160;, &ensp;,
// &emsp;, &thinsp;, an ideographic space ...) and invisible characters (&zwj;, &shy; ...).
// Text that is not there has no contrast to fail. Any other character, entity or numeric
// reference shows, as does an unknown entity, which a browser shows as written.
bool HasVisibleText(std::string_view cellText);

// The colour a cell's text is drawn in for these settings.
TColor CellTextColor(const TableSettings &settings, TColor cell);

// "4.49": the ratio cut, not rounded, to two decimals, so that a ratio under a least never
// reads as that least.
std::string ContrastRatioText(double ratio);
// A least ratio as a person writes it: "4.5", "7", "3.25" (to hundredths).
std::string LeastRatioText(double ratio);

// Over every cell of `table` (made from `settings`); a table without cells gives ratio 21, and
// a cell text that shows nothing gives hasText false (and ratio 21).
LowestContrast FindLowestContrast(const TableSettings &settings, const GeneratedTable &table);
