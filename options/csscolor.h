#pragma once

#include "tcolor.h"

#include <optional>
#include <string>
#include <string_view>

// Colours as CSS Color 4 writes them, read into the sRGB colour a table cell gets: named
// colours, #rgb, #rrggbb, #rgba and #rrggbbaa, rgb(), rgba(), hsl(), hsla(), hwb(), lab(),
// lch(), oklab() and oklch(), in any case, with CSS's whitespace, numbers, percentages, angles
// and `none`. A colour outside sRGB (lab(), lch(), oklab(), oklch() reach far beyond it) is
// brought in as CSS Color 4's gamut mapping does: the chroma reduced in OKLCH, lightness and
// hue kept, until clipping the rest changes it by less than deltaEOK 0.02.
//
// The arithmetic uses the four basic operations, square roots and exact cube roots only, so
// the desktop and the WebAssembly build (whose maths libraries differ in the last bit) give the
// same colour for the same text.

struct CssColorReading {
    std::optional<TColor> color; // the sRGB colour, when read
    bool mapped = false;         // the colour lay outside sRGB and was brought in
    // Why a colour that CSS reads is still refused here (alpha, currentcolor); empty when the
    // text is no CSS colour at all, which the caller says in its own words.
    std::string fault;
    // The same reason for a front end that says it in its own words, and the alpha as typed.
    enum class Refusal { None, Alpha, Transparent, CurrentColor } refusal = Refusal::None;
    std::string alpha;
};

CssColorReading ReadCssColor(std::string_view text);
