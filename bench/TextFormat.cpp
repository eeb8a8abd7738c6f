// Number text and record JSON, the paths every save and most log lines take.
#include <benchmark/benchmark.h>

#include "engine/codec/JsonConvert.h"
#include "engine/text/Format.h"
#include "saves/PlayerStatsData.h"

namespace {

void DefaultFloatText(benchmark::State& state) {
    float v = 0.8f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ToString(v));
        // Moving the value on each pass makes the conversion work on changing digits instead of
        // one repeated number.
        v += 0.001f;
    }
}
BENCHMARK(DefaultFloatText);

void FixedF2Text(benchmark::State& state) {
    // As a double, 2.675 sits just below its decimal value, so two-decimal rounding starts right
    // beside a tie.
    double v = 2.675;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ToString(v, "F2"));
        v += 0.001;
    }
}
BENCHMARK(FixedF2Text);

void CompositeFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Format("保存{0}数据:{1} {2:F1}", "GemsSave", ++i, 0.5f));
}
BENCHMARK(CompositeFormat);

// Both record benchmarks use this one record, with two dictionary entries, so their times describe
// the same data.
Tolvern::Saves::PlayerStatsData Sample() {
    engine::Dictionary<Tolvern::GameMode, bool> modes;
    modes[Tolvern::GameMode::Tutorial] = true;
    modes[Tolvern::GameMode::TeamBrawl] = true;
    return Tolvern::Saves::PlayerStatsData(4, 9, 5, 1, true, 2, true, false, modes);
}

void StatsRecordWrite(benchmark::State& state) {
    // Built before the loop, so the timing leaves out filling the dictionary and constructing the
    // record.
    auto record = Sample();
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonConvert::SerializeObject(record));
}
BENCHMARK(StatsRecordWrite);

void StatsRecordRead(benchmark::State& state) {
    // The input comes from the serializer itself, untimed; changing the written form therefore
    // also changes what this benchmark parses.
    std::string text = engine::JsonConvert::SerializeObject(Sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::JsonConvert::DeserializeObject<Tolvern::Saves::PlayerStatsData>(text));
}
BENCHMARK(StatsRecordRead);

}  // namespace

BENCHMARK_MAIN();
