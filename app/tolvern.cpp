// The headless game. Starts the engine, loads the start-up scene and runs frames at a fixed
// dt of 1/60 s, or paced to the target frame rate with --realtime.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "scenes/Startup.h"
#include "scenes/WeaponContent.h"

namespace {

void Usage() {
    std::printf(
        "usage: tolvern [options]\n"
        "  --seconds N   run N seconds of game time (default 3)\n"
        "  --seed N      seed the global random generator\n"
        "  --realtime    pace frames to the target frame rate (long frames clamp to 1/3 s)\n"
        "  --help        show this text\n"
        "exit status 3: the preferences store could not be opened (the reason is printed)\n");
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    bool realtime = false;
    bool seeded = false;
    int seed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        double v = 0;
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (a == "--seconds" && i + 1 < argc && ParseNumber(argv[i + 1], v) && v >= 0) {
            seconds = v;
            ++i;
        } else if (a == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], v)) {
            seed = static_cast<int>(v);
            seeded = true;
            ++i;
        } else if (a == "--realtime") {
            realtime = true;
        } else {
            std::fprintf(stderr, "tolvern: unknown or incomplete option '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }

    engine::Engine::Initialize();
    // The player's progress lives in the preferences store: a store that cannot be opened
    // stops the game here, before anything could run on an empty one.
    try {
        engine::PlayerPrefs::Open(engine::Application::persistentDataPath());
    } catch (const engine::PlayerPrefsOpenError& e) {
        std::fprintf(stderr, "tolvern: %s\n", e.what());
        engine::Engine::Reset();
        return 3;
    }
    if (seeded) engine::Random::InitState(seed);
    Tolvern::Scenes::RegisterGame();
    Tolvern::Scenes::WeaponContent::RegisterContent();
    engine::GameState::Start();
    engine::Debug::Log("tolvern start");
    engine::Debug::Log("tolvern data folder " + engine::Resources::DataFolder().string());
    engine::SceneManager::LoadScene(Tolvern::Scenes::kStartupScene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (engine::Time::unscaledTimeAsDouble() < seconds && !engine::Application::quitRequested) {
        double dt = 1.0 / 60.0;
        if (realtime) {
            int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
            auto due = last + std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(due);
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 3.0);
            last = now;
        }
        engine::FrameLoop::Step(dt);
    }
    engine::ApplicationEvents::Quit();
    engine::Debug::Log("tolvern end after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Engine::Reset();
    return 0;
}
