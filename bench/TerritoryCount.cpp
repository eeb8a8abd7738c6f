// Territory count over a platform grid of 100,000 cells (400 x 250), painted by four teams with
// some off-surface cells and some codes of uncounted teams.
#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
