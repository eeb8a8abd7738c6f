// Territory count over a platform grid of 100,000 cells (400 x 250), painted by four teams with
// some off-surface cells and some codes of uncounted teams.
#include <benchmark/benchmark.h>

#include <vector>

#include "paint/PlatformZones.h"

using namespace Tolvern;
using namespace Tolvern::Paint;

static void BM_CalculatePaint(benchmark::State& state) {
    PlatformZones zones;
    engine::Bounds bounds;
    bounds.SetMinMax({0, 0, 0}, {800, 1, 500});
    zones.InitGrid(bounds, [](engine::Vector3 p) { return (p.x + p.z) < 1100; });
    uint32_t seed = 12345;
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 250; ++j) {
            seed = seed * 1664525u + 1013904223u;
            if (zones.Grid()->Item(i, j) != PlatformZones::InvalidCell)
                zones.Grid()->Item(i, j, static_cast<int>((seed >> 24) % 7));  // 0..6
        }
    for (auto _ : state) {
        int amounts[4] = {};
        zones.CalculatePaint(amounts);
        benchmark::DoNotOptimize(amounts);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculatePaint);

// Reference in the same run: the same cells through a four-lane tally of every code, the way the
// count worked before it compared four codes a vector at a time.
static void BM_TallyEveryCode(benchmark::State& state) {
    std::vector<int32_t> cells(100000);
    uint32_t seed = 12345;
    for (auto& c : cells) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<int32_t>((seed >> 24) % 7);
    }
    for (auto _ : state) {
        int lanes[4][17] = {};
        auto bin = [](int32_t code) { return static_cast<uint32_t>(code) < 16u ? static_cast<uint32_t>(code) : 16u; };
        for (size_t n = 0; n + 4 <= cells.size(); n += 4) {
            ++lanes[0][bin(cells[n])];
            ++lanes[1][bin(cells[n + 1])];
            ++lanes[2][bin(cells[n + 2])];
            ++lanes[3][bin(cells[n + 3])];
        }
        benchmark::DoNotOptimize(lanes);
    }
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TallyEveryCode);

BENCHMARK_MAIN();
