#pragma once

#include "tcolor.h"

// Gradients mixed in OKLCH, OKLab's polar form: lightness and chroma are mixed straight, the
// hue along the chosen way round the circle, as CSS Color 4's color-mix does. A red-to-red mix
// the long way round is a whole rainbow, which no mix of OKLab or sRGB channels can make.

// Which way the hue goes from one end to the other (CSS Color 4's hue interpolation methods).
enum class HueDirection { Shorter, Longer, Increasing, Decreasing };

struct OklchColor {
    double L = 0, C = 0, h = 0; // h in degrees, [0, 360)
    bool hueless = false;       // chroma near 0: the hue is powerless and the other end's is taken
};

OklchColor ToOklch(TColor color);

// Back to sRGB through OKLab: each channel clipped to [0, 1], as browsers draw a colour outside
// sRGB today.
TColor FromOklch(const OklchColor &lch);

// The mix of p and q at t in [0, 1] with the hue fixed up for `direction`.
OklchColor MixOklch(const OklchColor &p, const OklchColor &q, double t, HueDirection direction);

// Fills out[0 .. rows*cols-1], row by row: first down the left and the right edge
// (v = i/(rows-1)), then along each row between its two edge colours (u = j/(cols-1)), the hue
// fixed up at each stage; 0 where there is one row or one column. Nothing for counts below 1.
void OklchGrid(TColor topLeft, TColor topRight, TColor bottomLeft, TColor bottomRight, int rows,
               int cols, HueDirection direction, TColor *out);
