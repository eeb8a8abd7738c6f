// The remote-configuration SDK and the analytics facade: building a request, applying a reply,
// the variable store, the queue file, an analytics event, and the per-frame counters. Each
// figure has a reference measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "platform/AnalitycTimer.h"
#include "platform/Analitycs.h"
#include "platform/remote/ATFpsCounter.h"
#include "platform/remote/AutoTavr.h"
#include "platform/remote/AutoTavrCache.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/CryptData.h"
#include "platform/remote/BaseParams.h"
#include "platform/remote/FloatAT.h"
#include "platform/remote/JsonConverter.h"

namespace {

using AT::ATMap;

// A data folder of the benchmark's own, once per process.
void UseTempDataFolder() {
    if (std::getenv("TOLVERN_BENCH_DATA")) return;
    char pattern[] = "/tmp/tolvern-remote-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    setenv("TOLVERN_DATA_DIR", dir ? dir : "/tmp", 1);
    setenv("TOLVERN_BENCH_DATA", "1", 1);
}

void Fresh() {
    UseTempDataFolder();
    engine::Engine::Reset();
    Tolvern::AutoTavr::ResetStatics();
    Tolvern::Analitycs::ResetStatics();
}

void Allocs(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

ATMap LevelWin() {
    ATMap params = AT::BaseParams::GetParams();
    AT::Set(params, "event_id", std::string("level_win"));
    AT::Set(params, "event_level", int32_t{7});
    AT::Set(params, "frames_count", int32_t{3600});
    AT::Set(params, "frames_time", int32_t{61});
    return params;
}

ATMap Vars(int n) {
    ATMap vars;
    for (int i = 0; i < n; ++i) vars.emplace_back("variable_" + std::to_string(i), 0.25 * i);
    return vars;
}

// --- a request: the base parameters, the event's pairs and the body
void BM_RequestBuiltAsJson(benchmark::State& state) {
    Fresh();
    for (auto _ : state) benchmark::DoNotOptimize(AT::JsonConverter::ConvertDictionaryToJson(LevelWin()));
}
BENCHMARK(BM_RequestBuiltAsJson);

// Reference: the same body from a ready map with the JSON library's own writer.
void BM_RefRequestLibraryDump(benchmark::State& state) {
    Fresh();
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(AT::JsonConverter::ConvertDictionaryToJson(LevelWin()));
    for (auto _ : state) benchmark::DoNotOptimize(j.dump(2));
}
BENCHMARK(BM_RefRequestLibraryDump);

// --- a reply of 20 variables: read, and applied to 20 registered variables; with and without
// the variables store written after it.
std::string Reply20() {
    ATMap vars = Vars(20);
    std::string body = "{\"Vars\": " + AT::JsonConverter::ConvertDictionaryToJson(vars) +
                       ", \"Hash\": \"0f1e2d3c-0000-4000-8000-000000000001\", \"Cohort\": \"b\"}";
    return body;
}

void BM_Reply20Applied(benchmark::State& state) {
    Fresh();
    std::vector<std::unique_ptr<FloatAT>> held;
    float sum = 0;
    for (int i = 0; i < 20; ++i)
        held.push_back(std::make_unique<FloatAT>(0, "variable_" + std::to_string(i), [&sum](float v) { sum += v; }));
    const std::string body = Reply20();
    for (auto _ : state) {
        AT::ATReceiveData r = AT::JsonConverter::ConvertJsonToObject(body);
        for (const auto& [name, value] : *r.Vars)
            if (VarAT* v = AT::AutoTavrVariables::Find(name)) v->SetValue(value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Reply20Applied);

void BM_Reply20AppliedAndStored(benchmark::State& state) {
    Fresh();
    std::vector<std::unique_ptr<FloatAT>> held;
    for (int i = 0; i < 20; ++i) held.push_back(std::make_unique<FloatAT>(0, "variable_" + std::to_string(i)));
    const std::string body = Reply20();
    for (auto _ : state) {
        AT::ATReceiveData r = AT::JsonConverter::ConvertJsonToObject(body);
        AT::AutoTavrVariables::UpdateValues(*r.Vars);
    }
}
BENCHMARK(BM_Reply20AppliedAndStored);

// --- the variables store of 50 pairs
void BM_VarsStoreWrite50(benchmark::State& state) {
    Fresh();
    const ATMap vars = Vars(50);
    for (auto _ : state) AT::AutoTavrSave::SaveVars(vars);
}
BENCHMARK(BM_VarsStoreWrite50);

void BM_VarsStoreRead50(benchmark::State& state) {
    Fresh();
    AT::AutoTavrSave::SaveVars(Vars(50));
    for (auto _ : state) benchmark::DoNotOptimize(AT::AutoTavrSave::LoadVars());
}
BENCHMARK(BM_VarsStoreRead50);

// The store's own share of those: the 50 pairs to their bytes and back, in memory.
void BM_VarsStoreEncode50(benchmark::State& state) {
    const ATMap vars = Vars(50);
    for (auto _ : state) benchmark::DoNotOptimize(AT::CryptData::Serialize(vars, 1));
}
BENCHMARK(BM_VarsStoreEncode50);

void BM_VarsStoreDecode50(benchmark::State& state) {
    const std::vector<uint8_t> bytes = AT::CryptData::Serialize(Vars(50), 1);
    for (auto _ : state) benchmark::DoNotOptimize(AT::CryptData::Deserialize(bytes));
}
BENCHMARK(BM_VarsStoreDecode50);

// Reference: the same number of bytes written to, and read from, a bare file.
void BM_RefBareFileWrite(benchmark::State& state) {
    Fresh();
    const std::vector<uint8_t> bytes = AT::CryptData::Serialize(Vars(50), 1);
    const auto path = std::filesystem::path(getenv("TOLVERN_DATA_DIR")) / "bare";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_RefBareFileWrite);

void BM_RefBareFileRead(benchmark::State& state) {
    Fresh();
    const std::vector<uint8_t> bytes = AT::CryptData::Serialize(Vars(50), 1);
    const auto path = std::filesystem::path(getenv("TOLVERN_DATA_DIR")) / "bare";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<uint8_t> in(bytes.size());
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(in.data(), 1, in.size(), f));
        std::fclose(f);
    }
}
BENCHMARK(BM_RefBareFileRead);

// --- the queue file with 100 requests, rewritten whole (through a temporary file and a rename)
void BM_QueueRewrite100(benchmark::State& state) {
    Fresh();
    std::filesystem::remove(AT::AutoTavrCache::FilePath());
    AT::AutoTavrCache::LoadCache();
    for (int i = 0; i < 100; ++i) AT::AutoTavrCache::AddRequest(LevelWin(), i % 2 == 0);
    for (auto _ : state) benchmark::DoNotOptimize(AT::AutoTavrCache::SaveCache());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(AT::AutoTavrCache::FilePath()));
}
BENCHMARK(BM_QueueRewrite100);

// Reference: the same text written to a bare file.
void BM_RefQueueTextWrite(benchmark::State& state) {
    Fresh();
    std::vector<ATMap> requests;
    for (int i = 0; i < 100; ++i) requests.push_back(LevelWin());
    const std::string text = AT::JsonConverter::ConvertRequestsListToJson(requests);
    const auto path = std::filesystem::path(getenv("TOLVERN_DATA_DIR")) / "bare.json";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_RefQueueTextWrite);

// --- an analytics event built and recorded (the level context, five parameters)
void BM_AnalyticsEvent(benchmark::State& state) {
    Fresh();
    Tolvern::Analitycs::LevelStartedY(3, 7, 1, "team_brawl", Tolvern::WeaponType::Pistol);
    Tolvern::AutoTavr::ResetStatics();
    long long n = 0;
    for (auto _ : state) {
        Tolvern::Analitycs::PlayerKillEnemy();
        if (++n % 4096 == 0) {
            state.PauseTiming();
            Tolvern::Analitycs::ResetStatics();  // the recorded list, not the level context
            Tolvern::Analitycs::LevelStartedY(3, 7, 1, "team_brawl", Tolvern::WeaponType::Pistol);
            Tolvern::AutoTavr::ResetStatics();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AnalyticsEvent);

// --- per frame: the level-end frame counter and the analytics timer, while counting
void BM_FpsCounterFrame(benchmark::State& state) {
    Fresh();
    engine::FrameLoop::Step(1.0 / 60);
    AT::ATFpsCounter& counter = AT::ATFpsCounter::Counter();
    counter.Activate();
    const long long before = bench::allocations.load();
    for (auto _ : state) counter.Update();
    Allocs(state, before);
    benchmark::DoNotOptimize(counter.Frame());
    engine::Engine::Reset();
}
BENCHMARK(BM_FpsCounterFrame);

void BM_AnalitycTimerFrame(benchmark::State& state) {
    Fresh();
    engine::FrameLoop::Step(1.0 / 60);
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<Tolvern::AnalitycTimer>();
    timer->StartTimer();
    const long long before = bench::allocations.load();
    for (auto _ : state) timer->Update();
    Allocs(state, before);
    benchmark::DoNotOptimize(timer->LevelTime());
    engine::Engine::Reset();
}
BENCHMARK(BM_AnalitycTimerFrame);

// Reference: one float added per iteration through memory.
void BM_RefFloatAdd(benchmark::State& state) {
    float v = 0;
    for (auto _ : state) {
        v += 1.0f / 60;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RefFloatAdd);

}  // namespace

BENCHMARK_MAIN();
