#include "oklch.h"

#include "oklab.h"

#include <cmath>
#include <numbers>

namespace {

// Below this chroma a colour counts as grey and its hue as powerless. sRGB greys come out of
// OKLab with a chroma under 4e-8 from rounding alone, and the least coloured byte triple has
// one above 0.001, so any threshold between the two gives the same answer for every colour.
constexpr double kHuelessChroma = 0.000004;

constexpr double kDegrees = 180.0 / std::numbers::pi;

double normalised(double h) {
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360.0 : h;
}

} // namespace

OklchColor ToOklch(TColor color) {
    const OklabColor lab = ToOklab(color);
    const double c = std::hypot(lab.a, lab.b);
    return {lab.L, c, normalised(std::atan2(lab.b, lab.a) * kDegrees), c < kHuelessChroma};
}

TColor FromOklch(const OklchColor &lch) {
    const double h = lch.h / kDegrees;
    return FromOklab({lch.L, lch.C * std::cos(h), lch.C * std::sin(h)});
}

OklchColor MixOklch(const OklchColor &p, const OklchColor &q, double t, HueDirection direction) {
    // The ends are the end colours themselves: a hue that went once round the circle and back
    // would come out a rounding step off, and a hue a hair above another turns "longer" round.
    if (t == 0.0)
        return p;
    if (t == 1.0)
        return q;
    const double L = p.L + (q.L - p.L) * t, C = p.C + (q.C - p.C) * t;
    if (p.hueless && q.hueless)
        return {L, C, 0.0, true};
    // A powerless hue takes the other end's, so a grey end does not swing the hue.
    double h1 = p.hueless ? q.h : p.h, h2 = q.hueless ? p.h : q.h;
    const double d = h2 - h1;
    switch (direction) {
    case HueDirection::Shorter:
        if (d > 180)
            h1 += 360;
        else if (d < -180)
            h2 += 360;
        break;
    case HueDirection::Longer:
        if (d > 0 && d < 180)
            h1 += 360;
        else if (d > -180 && d <= 0)
            h2 += 360;
        break;
    case HueDirection::Increasing:
        if (d < 0)
            h2 += 360;
        break;
    case HueDirection::Decreasing:
        if (d > 0)
            h1 += 360;
        break;
    }
    // Judged again by chroma: the mix at an end that is grey is grey too, whatever hue it got.
    return {L, C, normalised(h1 + (h2 - h1) * t), C < kHuelessChroma};
}

void OklchGrid(TColor topLeft, TColor topRight, TColor bottomLeft, TColor bottomRight, int rows,
               int cols, HueDirection direction, TColor *out) {
    if (rows < 1 || cols < 1)
        return;
    const OklchColor tl = ToOklch(topLeft), tr = ToOklch(topRight), bl = ToOklch(bottomLeft),
                     br = ToOklch(bottomRight);
    for (int i = 0; i < rows; ++i) {
        const double v = rows > 1 ? static_cast<double>(i) / (rows - 1) : 0.0;
        const OklchColor left = MixOklch(tl, bl, v, direction),
                         right = MixOklch(tr, br, v, direction);
        for (int j = 0; j < cols; ++j) {
            const double u = cols > 1 ? static_cast<double>(j) / (cols - 1) : 0.0;
            *out++ = FromOklch(MixOklch(left, right, u, direction));
        }
    }
}
