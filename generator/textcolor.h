#pragma once

#include "tcolor.h"

// Readable cell text by WCAG 2.1: relative luminance and contrast ratio of sRGB colours.

double RelativeLuminance(TColor color);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21.
double ContrastRatio(TColor first, TColor second);

// Black or white, whichever has the higher contrast ratio against the background; black
// where the two are equal.
TColor AutoTextColor(TColor background);
