#include "oklch.h"

#include "oklab.h"

#include <cmath>
#include <numbers>

namespace {

// Below this chroma a colour counts as grey and its hue as powerless. sRGB greys come out of
// OKLab with a chroma under 4e-8 from rounding alone, and the least coloured byte triple has
// one above 0.001, so any threshold between the two gives the same answer for every colour.
constexpr double kHuelessChroma = 0.000004;

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;

// Angles from the four basic operations alone, in a fixed order: the C libraries' atan2, sin
// and cos differ in the last bit between glibc and the WebAssembly build's musl, and one bit
// can decide a rounded channel. Series, not the best polynomials: a few dozen operations per
// cell, and far closer than the one step a browser's colour may differ.

// atan(t) for |t| <= tan(pi/8).
double atanSmall(double t) {
    const double t2 = t * t;
    double term = t, sum = t;
    for (int k = 1; k <= 24; ++k) {
        term *= -t2;
        sum += term / (2 * k + 1);
    }
    return sum;
}

// The angle of (x, y) in degrees, -180 to 180.
double angleDegrees(double y, double x) {
    const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    if (ax == 0 && ay == 0)
        return 0;
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax; // 0 to 1
    constexpr double kTanEighthPi = 0.41421356237309503;
    double a = t > kTanEighthPi ? kPi / 4 + atanSmall((t - 1) / (t + 1)) : atanSmall(t);
    if (steep)
        a = kPi / 2 - a;
    if (x < 0)
        a = kPi - a;
    return (y < 0 ? -a : a) * kDegrees;
}

// sin and cos of x radians for |x| <= pi/4.
void sinCosSmall(double x, double &sine, double &cosine) {
    const double x2 = x * x;
    double s = x, c = 1, sTerm = x, cTerm = 1;
    for (int k = 1; k <= 11; ++k) {
        sTerm *= -x2 / ((2 * k) * (2 * k + 1));
        cTerm *= -x2 / ((2 * k - 1) * (2 * k));
        s += sTerm;
        c += cTerm;
    }
    sine = s;
    cosine = c;
}

// sin and cos of h degrees, 0 <= h < 360: reduced to the nearest quarter turn in degrees,
// where the quarter turns are exact.
void sinCosDegrees(double h, double &sine, double &cosine) {
    const int quarter = static_cast<int>(h / 90 + 0.5);
    double s, c;
    sinCosSmall((h - 90.0 * quarter) / kDegrees, s, c);
    switch (quarter & 3) {
    case 0:
        sine = s, cosine = c;
        break;
    case 1:
        sine = c, cosine = -s;
        break;
    case 2:
        sine = -s, cosine = -c;
        break;
    default:
        sine = -c, cosine = s;
        break;
    }
}

double normalised(double h) {
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360.0 : h;
}

} // namespace

OklchColor ToOklch(TColor color) {
    const OklabColor lab = ToOklab(color);
    const double c = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    return {lab.L, c, normalised(angleDegrees(lab.b, lab.a)), c < kHuelessChroma};
}

TColor FromOklch(const OklchColor &lch) {
    double sine = 0, cosine = 0;
    sinCosDegrees(lch.h, sine, cosine);
    return FromOklab({lch.L, lch.C * cosine, lch.C * sine});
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
