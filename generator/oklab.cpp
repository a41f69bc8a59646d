#include "oklab.h"

#include "exactroot.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

double linearFromEncoded(double c) {
    return c <= 0.04045 ? c / 12.92 : PowerTwoPointFour((c + 0.055) / 1.055);
}

// sRGB's transfer function is monotonic, so the byte nearest to encode(x) * 255 is the
// number of byte midpoints whose linear value lies at or below x. That keeps pow out of the
// per-cell work. A table over [0, 1] in steps finer than the closest two midpoints gives,
// for each step, the midpoints below it; at most one more comparison settles the byte.
constexpr int kSteps = 4096; // the closest midpoints, at the bottom, lie 1/3295 apart

struct EncodeTable {
    std::array<double, 256> linear{};    // linear value of each byte
    std::array<double, 255> midpoints{}; // linear value of (k + 0.5) / 255
    std::array<std::uint8_t, kSteps> below{};
    EncodeTable() {
        for (int k = 0; k < 256; ++k)
            linear[static_cast<std::size_t>(k)] = linearFromEncoded(k / 255.0);
        for (int k = 0; k < 255; ++k)
            midpoints[static_cast<std::size_t>(k)] = linearFromEncoded((k + 0.5) / 255.0);
        std::size_t k = 0;
        for (int step = 0; step < kSteps; ++step) {
            while (k < midpoints.size() && midpoints[k] < static_cast<double>(step) / kSteps)
                ++k;
            below[static_cast<std::size_t>(step)] = static_cast<std::uint8_t>(k);
        }
    }
};

const EncodeTable &table() {
    static const EncodeTable t;
    return t;
}

unsigned byteFromLinear(double x) {
    // Values out of [0, 1] are clipped to the sRGB gamut (NaN cannot arise from the corners).
    if (!(x > 0.0))
        return 0;
    if (x >= 1.0)
        return 255;
    const EncodeTable &t = table();
    unsigned k = t.below[static_cast<std::size_t>(x * kSteps)];
    while (k < 255 && x >= t.midpoints[k])
        ++k;
    return k;
}

OklabColor mix(const OklabColor &p, const OklabColor &q, double t) {
    return {p.L + (q.L - p.L) * t, p.a + (q.a - p.a) * t, p.b + (q.b - p.b) * t};
}

} // namespace

OklabColor ToOklab(TColor color) {
    const auto &lin = table().linear;
    return ToOklabLinear(lin[RedOf(color)], lin[GreenOf(color)], lin[BlueOf(color)]);
}

OklabColor ToOklabLinear(double r, double g, double b) {
    const double l = CubeRoot(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = CubeRoot(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = CubeRoot(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

void LinearFromOklab(const OklabColor &lab, double &r, double &g, double &b) {
    const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l1 * l1 * l1, m = m1 * m1 * m1, s = s1 * s1 * s1;
    r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

TColor FromLinearSrgb(double r, double g, double b) {
    return RGBToColor(byteFromLinear(r), byteFromLinear(g), byteFromLinear(b));
}

TColor FromOklab(const OklabColor &lab) {
    double r = 0, g = 0, b = 0;
    LinearFromOklab(lab, r, g, b);
    return FromLinearSrgb(r, g, b);
}

void OklabGrid(TColor topLeft, TColor topRight, TColor bottomLeft, TColor bottomRight, int rows,
               int cols, TColor *out) {
    if (rows < 1 || cols < 1)
        return;
    const OklabColor tl = ToOklab(topLeft), tr = ToOklab(topRight), bl = ToOklab(bottomLeft),
                     br = ToOklab(bottomRight);
    for (int i = 0; i < rows; ++i) {
        const double v = rows > 1 ? static_cast<double>(i) / (rows - 1) : 0.0;
        const OklabColor left = mix(tl, bl, v), right = mix(tr, br, v);
        for (int j = 0; j < cols; ++j) {
            const double u = cols > 1 ? static_cast<double>(j) / (cols - 1) : 0.0;
            *out++ = FromOklab(mix(left, right, u));
        }
    }
}
