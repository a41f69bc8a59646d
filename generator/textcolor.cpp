#include "textcolor.h"

#include "exactroot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// The channel's linear value for each byte, made once: auto text colour runs per cell.
const std::array<double, 256> &linearChannel() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int k = 0; k < 256; ++k) {
            const double c = k / 255.0;
            t[static_cast<std::size_t>(k)] =
                c <= 0.03928 ? c / 12.92 : PowerTwoPointFour((c + 0.055) / 1.055);
        }
        return t;
    }();
    return table;
}

} // namespace

double RelativeLuminance(TColor color) {
    const auto &lin = linearChannel();
    return 0.2126 * lin[RedOf(color)] + 0.7152 * lin[GreenOf(color)] + 0.0722 * lin[BlueOf(color)];
}

double ContrastRatio(TColor first, TColor second) {
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor AutoTextColor(TColor background) {
    // Against black the ratio is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05); the two
    // are compared without dividing.
    const double l = RelativeLuminance(background) + 0.05;
    return l * l >= 0.05 * 1.05 ? clBlack : clWhite;
}
