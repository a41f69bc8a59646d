// The colour grid as a raster and as PNG bytes (`marovel --png`, the preview's image copy),
// beside the HTML generation of the same table.

#include "gridimage.h"
#include "gridsvg.h"
#include "tablegenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Times GridImage and GridPng at cell sizes of 1, 5 and 20 pixels. Each benchmark builds its 30 x
// 30 table once, outside the timed loop, so only drawing and encoding are measured. MinOf adds the
// fastest repetition to the aggregates. Png also reports the byte count of the last image it made.
double MinOf(const std::vector<double> &v) {
    return *std::min_element(v.begin(), v.end());
}

GeneratedTable Table30() {
    TableSettings s;
    s.rows = 30;
    s.cols = 30;
    // Apart from the size, every setting keeps its default value.
    return GenerateTable(s);
}

void Image(benchmark::State &state, int cellSize) {
    const GeneratedTable table = Table30();
    for (auto _ : state) {
        QImage image = GridImage(table, cellSize);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Png(benchmark::State &state, int cellSize) {
    const GeneratedTable table = Table30();
    std::size_t size = 0;
    for (auto _ : state) {
        const QByteArray png = GridPng(table, cellSize);
        benchmark::DoNotOptimize(png.constData());
        size = static_cast<std::size_t>(png.size());
    }
    // Every iteration encodes the same table, so the last size stands for all of them.
    state.counters["bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK_CAPTURE(Image, 30x30_1px, 1)->ComputeStatistics("min", MinOf);
BENCHMARK_CAPTURE(Image, 30x30_5px, 5)->ComputeStatistics("min", MinOf);
BENCHMARK_CAPTURE(Image, 30x30_20px, 20)->ComputeStatistics("min", MinOf);
BENCHMARK_CAPTURE(Png, 30x30_1px, 1)->ComputeStatistics("min", MinOf);
BENCHMARK_CAPTURE(Png, 30x30_5px, 5)->ComputeStatistics("min", MinOf);
BENCHMARK_CAPTURE(Png, 30x30_20px, 20)->ComputeStatistics("min", MinOf);

BENCHMARK_MAIN();
