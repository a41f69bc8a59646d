#pragma once

#include "tcolor.h"

// Gradients mixed in OKLab (Björn Ottosson's perceptual colour space), for tables whose
// middle should not turn grey or brown as a mix of sRGB channels does.

struct OklabColor {
    double L = 0, a = 0, b = 0;
};

OklabColor ToOklab(TColor color);
// The same from linear sRGB channels, which may lie outside [0, 1].
OklabColor ToOklabLinear(double r, double g, double b);

// OKLab to linear sRGB channels, unclipped.
void LinearFromOklab(const OklabColor &lab, double &r, double &g, double &b);
// Linear sRGB channels to a colour: each clipped to [0, 1] and rounded to the nearest byte.
TColor FromLinearSrgb(double r, double g, double b);

// Back to sRGB: each channel clipped to [0, 1] and rounded to the nearest of 0 to 255.
TColor FromOklab(const OklabColor &lab);

// Fills out[0 .. rows*cols-1], row by row, with the four corners mixed bilinearly in OKLab:
// the cell at row i and column j takes u = j/(cols-1) and v = i/(rows-1), 0 where there is
// one column or one row. Nothing for rows or cols below 1.
void OklabGrid(TColor topLeft, TColor topRight, TColor bottomLeft, TColor bottomRight, int rows,
               int cols, TColor *out);
