// The platform SDK layer's hot paths, each beside a reference measured in the same run:
// reading asset-pack progress reports (beside a bare copy of the report), a default adapter
// operation with the debug log off (beside an empty virtual call), reading a server-info reply
// (beside a bare JSON parse of it), a whole server-info lookup over plain loopback HTTP (beside
// a bare loopback GET through the same client and frame loop), and the toast's GUI pass
// (beside a pass with the toast hidden).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "engine/gui/GUI.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "platform/sdk/AssetDeliveryData.h"
#include "platform/sdk/DemoSdk.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/RavloSdk.h"
#include "platform/sdk/ToastGUI.h"

namespace {

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

const std::string kReport =
    "{packName=pad_level1, totalBytesToDownload=104857600, bytesDownloaded=41943040, transferProgressPercentage=40}";
const std::string kFourPacks =
    "{packName=pad_level1;pad_level2;pad_pad_boss;pad_menu, totalBytesToDownload=104857600, "
    "bytesDownloaded=41943040, transferProgressPercentage=40}";
const std::string kMiniReply =
    R"({"succeed":true,"code":0,"codeMsg":"ok","data":{"clientIp":"203.0.113.7","serverTimeMillis":1767000000123,"serverTimeSeconds":1767000000}})";

void BM_ReportCopy_Reference(benchmark::State& state) {
    for (auto _ : state) {
        std::string copy = kReport;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ReportCopy_Reference);

void BM_AssetDeliveryParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Ravlo::AssetDeliveryData::Parse(kReport));
}
BENCHMARK(BM_AssetDeliveryParse);

void BM_AssetDeliveryParseEachFourPacks(benchmark::State& state) {
    size_t packs = 0;
    for (auto _ : state)
        Ravlo::AssetDeliveryData::ParseEach(kFourPacks, [&](const Ravlo::AssetDeliveryData& d) { packs += d.packName.size(); });
    benchmark::DoNotOptimize(packs);
}
BENCHMARK(BM_AssetDeliveryParseEachFourPacks);

struct EmptyCalls {
    virtual ~EmptyCalls() = default;
    virtual void Banner(Ravlo::BannerType) {}
};

void BM_EmptyVirtualCall_Reference(benchmark::State& state) {
    std::unique_ptr<EmptyCalls> calls = std::make_unique<EmptyCalls>();
    EmptyCalls* p = calls.get();
    benchmark::DoNotOptimize(p);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        p->Banner(Ravlo::BannerType::Bottom);
        p->Banner(Ravlo::BannerType::Top);
    }
    Report(state, before);
}
BENCHMARK(BM_EmptyVirtualCall_Reference);

// A default whose line takes an argument (the scene name): nothing is built with the log off.
void BM_DefaultOperationLogOff(benchmark::State& state) {
    Ravlo::RavloSdk::LOG_MODE = false;
    std::unique_ptr<Ravlo::BaseSdk> sdk = std::make_unique<Ravlo::DemoSdk>();
    Ravlo::BaseSdk* p = sdk.get();
    benchmark::DoNotOptimize(p);
    const std::string scene = "main_menu_shop_offer";
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        p->ShowBanner(Ravlo::BannerType::Bottom);
        p->ShowTemplateAd(scene);
    }
    Report(state, before);
    state.SetLabel("two operations per iteration");
}
BENCHMARK(BM_DefaultOperationLogOff);

void BM_JsonParse_Reference(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(kMiniReply));
}
BENCHMARK(BM_JsonParse_Reference);

void BM_ServerInfoReplyRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Ravlo::HttpApi::ReadMiniReply(kMiniReply));
}
BENCHMARK(BM_ServerInfoReplyRead);

// One plain-HTTP loopback server for both network figures.
struct Loopback {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Loopback() {
        server.Get(Ravlo::HttpApi::kMiniGamePath, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kMiniReply, "application/json");
        });
        server.Get("/bare", [](const httplib::Request&, httplib::Response& res) { res.set_content(kMiniReply, "application/json"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Loopback() {
        server.stop();
        thread.join();
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// Frames (1/60 s of game time each, run as fast as they go) until `done`.
template <class Done>
void Pump(Done done) {
    while (!done()) {
        engine::FrameLoop::Step(1.0 / 60);
        std::this_thread::yield();
    }
}

void BM_BareLoopbackGet_Reference(benchmark::State& state) {
    engine::Engine::Reset();
    Loopback loopback;
    const std::string url = loopback.Origin() + "/bare";
    bool ok = true;
    for (auto _ : state) {
        bool done = false;
        engine::HttpClient::Get(url, [&](const engine::HttpResult& r) {
            ok = ok && r.isSuccess();
            done = true;
        });
        Pump([&] { return done; });
    }
    if (!ok) state.SkipWithError("the bare GET failed");
    engine::HttpClient::Shutdown();
    engine::Engine::Reset();
}
BENCHMARK(BM_BareLoopbackGet_Reference)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ServerInfoLookupOverLoopback(benchmark::State& state) {
    engine::Engine::Reset();
    Loopback loopback;
    Ravlo::HttpApi::MiniGameHost = loopback.Origin();
    int64_t seconds = 0;
    for (auto _ : state) {
        bool done = false;
        Ravlo::HttpApi::GetServerInfo(
            [&](const Ravlo::HttpApi::ServerInfo& info) {
                seconds = info.serverTimeSeconds;
                done = true;
            },
            [&](const std::string&) { done = true; });
        Pump([&] { return done; });
    }
    if (seconds != 1767000000) state.SkipWithError("the lookup did not answer from the loopback server");
    engine::HttpClient::Shutdown();
    engine::Engine::Reset();
}
BENCHMARK(BM_ServerInfoLookupOverLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ToastPass(benchmark::State& state, bool showing) {
    engine::Engine::Reset();
    Ravlo::ToastGUI* toast = Ravlo::ToastGUI::Instance();
    toast->ShowToast("Reward claimed: 50 coins", 1e9f);
    toast->IsPlaying = showing;
    engine::GUI::RunPass();  // warm: the record's slots exist
    const long long before = bench::allocations.load();
    for (auto _ : state) engine::GUI::RunPass();
    Report(state, before);
    benchmark::DoNotOptimize(engine::GUI::Recorded().size());
    engine::Engine::Reset();
}

void BM_ToastGuiPassHidden_Reference(benchmark::State& state) { ToastPass(state, false); }
BENCHMARK(BM_ToastGuiPassHidden_Reference);

void BM_ToastGuiPass(benchmark::State& state) { ToastPass(state, true); }
BENCHMARK(BM_ToastGuiPass);

}  // namespace

int main(int argc, char** argv) {
    // The facade's on-device archive keeps its copy in the preferences: a folder of this run.
    char pattern[] = "/tmp/tolvern-sdk-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    setenv("TOLVERN_DATA_DIR", made, 1);
    const int code = RunGameBenchmarks(argc, argv);
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
    engine::HttpClient::EndProcessIfLeftBehind(code);
    return code;
}
