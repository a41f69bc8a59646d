// Digests of the colour arithmetic that rests on roots: OKLab of every 24-bit colour (the
// corners' conversion), the text colour's luminance of every channel value, and a few
// thousand OKLab grids. Built natively and, by oklab-equal.sh, to WebAssembly from the very
// objects the site's module is linked from; the two must agree to the last bit.

#include "oklab.h"
#include "textcolor.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

struct Digest {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    void add(const void *data, std::size_t n) {
        const auto *p = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void add(double d) { add(&d, sizeof d); }
};

std::uint64_t digests[3];

void computeDigests() {
    Digest oklab, luminance, grids;
    for (std::uint32_t c = 0; c < (1u << 24); ++c) {
        const OklabColor lab = ToOklab(c);
        oklab.add(lab.L);
        oklab.add(lab.a);
        oklab.add(lab.b);
    }
    for (unsigned k = 0; k < 256; ++k)
        for (const TColor c : {RGBToColor(k, 0, 0), RGBToColor(0, k, 0), RGBToColor(0, 0, k)})
            luminance.add(RelativeLuminance(c));
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    TColor cells[30 * 30];
    for (int t = 0; t < 3000; ++t) {
        const TColor corners[4] = {next() >> 8, next() >> 8, next() >> 8, next() >> 8};
        const int rows = 1 + static_cast<int>(next() >> 16) % 30;
        const int cols = 1 + static_cast<int>(next() >> 16) % 30;
        OklabGrid(corners[0], corners[1], corners[2], corners[3], rows, cols, cells);
        grids.add(cells, sizeof(TColor) * static_cast<std::size_t>(rows * cols));
    }
    digests[0] = oklab.h;
    digests[1] = luminance.h;
    digests[2] = grids.h;
}

} // namespace

#ifdef __wasm__
extern "C" __attribute__((export_name("digests"))) const std::uint64_t *Digests() {
    computeDigests();
    return digests;
}
#else
#include <cstdio>
int main() {
    computeDigests();
    std::printf("%016llx %016llx %016llx\n", static_cast<unsigned long long>(digests[0]),
                static_cast<unsigned long long>(digests[1]),
                static_cast<unsigned long long>(digests[2]));
    return 0;
}
#endif
