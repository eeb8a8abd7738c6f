// The headless game. Starts the engine, loads the loader scene and runs frames at a fixed dt of
// 1/60 s (or paced to the target frame rate with --realtime), playing an input script in place
// of a phone's screen. Console lines on stdout report what a player would see: every change of
// the loading screen's text ("[loading] ..."), each recorded analytics event ("[analytics] ...")
// and the outcome. Exit codes: 0 the run reached the main menu and its script played (or, with
// no script, the run ended before the menu); 1 the start-up failed (a failed load, a failure in
// the start-up chain), the script could not play an event, or a script was given and the menu
// was not reached; 2 bad options or a bad input script (with its line number); 3 the preferences store
// could not be opened.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Game.h"
#include "core/Startup/LoadingScreen.h"
#include "engine/core/GameState.h"
#include "engine/input/InputScript.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/text/Enum.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "platform/Analitycs.h"
#include "scenes/Startup.h"
#include "scenes/WeaponContent.h"

namespace {

void Usage() {
    std::printf(
        "usage: tolvern [options]\n"
        "  --seconds N        run at least N seconds of game time (default 3)\n"
        "  --input FILE       play the input script FILE (repeatable; see engine/input/InputScript.h)\n"
        "  --input-line TEXT  play one more script line (repeatable)\n"
        "  --online           the device has a network (default: none, nothing leaves the machine)\n"
        "  --seed N           seed the global random generator\n"
        "  --realtime         pace frames to the target frame rate (long frames clamp to 1/3 s)\n"
        "  --help             show this text\n"
        "exit status 3: the preferences store could not be opened (the reason is printed)\n");
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// What a run watches for besides the frames themselves.
struct RunWatch {
    bool startupFailed = false;
    bool menuReached = false;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    bool realtime = false;
    bool seeded = false;
    bool online = false;
    int seed = 0;
    engine::InputScript script;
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
        } else if (a == "--input" && i + 1 < argc) {
            std::ifstream in(argv[i + 1], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "tolvern: cannot read input script '%s'\n", argv[i + 1]);
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            if (auto err = script.Parse(text.str())) {
                std::fprintf(stderr, "tolvern: input script %s, %s\n", argv[i + 1], err->Text().c_str());
                return 2;
            }
            ++i;
        } else if (a == "--input-line" && i + 1 < argc) {
            if (auto err = script.Parse(argv[i + 1])) {
                std::fprintf(stderr, "tolvern: --input-line \"%s\": %s\n", argv[i + 1], err->message.c_str());
                return 2;
            }
            ++i;
        } else if (a == "--online") {
            online = true;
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
    engine::Reachability::Set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                     : engine::NetworkReachability::NotReachable);
    Tolvern::Scenes::RegisterGame();
    Tolvern::Scenes::WeaponContent::RegisterContent();
    engine::GameState::Start();

    RunWatch watch;
    // A failure inside the start-up chain ends the chain; the run must not wait on it forever.
    engine::TaskScheduler::SetUnobservedExceptionHandler([&watch](std::exception_ptr e) {
        engine::Debug::LogException(e);
        watch.startupFailed = true;
    });
    int sink = engine::Debug::AddSink([&watch](const engine::LogLine& line) {
        if (line.text == "切换到场景Bootstrap失败") watch.startupFailed = true;
        if (line.text == "MainMenuController.Start") watch.menuReached = true;
    });

    engine::Debug::Log("tolvern start");
    engine::Debug::Log("tolvern data folder " + engine::Resources::DataFolder().string());
    engine::SceneManager::LoadScene(Tolvern::Scenes::kStartupScene);

    const double end = std::max(seconds, script.EndTime() + 0.5);
    std::string shownInfo;
    size_t reportedEvents = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (engine::Time::unscaledTimeAsDouble() < end && !engine::Application::quitRequested) {
        double dt = 1.0 / 60.0;
        if (realtime) {
            int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
            auto due = last + std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(due);
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 3.0);
            last = now;
        }
        script.Play(engine::Time::unscaledTimeAsDouble() + dt);
        engine::FrameLoop::Step(dt);

        std::string info = Tolvern::LoadingScreen::CurrentInfo();
        if (!info.empty() && info != shownInfo) {
            std::printf("[loading] %s\n", info.c_str());
            shownInfo = info;
        }
        const auto& sent = Tolvern::Analitycs::SentEvents();
        for (; reportedEvents < sent.size(); ++reportedEvents)
            std::printf("[analytics] %s\n", Tolvern::Analitycs::Describe(sent[reportedEvents]).c_str());
        std::fflush(stdout);
        if (watch.startupFailed || script.failed()) break;
    }

    int code = 0;
    if (watch.startupFailed) {
        std::printf("[result] start-up failed\n");
        code = 1;
    } else if (script.failed()) {
        std::printf("[result] the input script could not play an event\n");
        code = 1;
    } else if (!watch.menuReached) {
        // Only a failure when a script was meant for the menu; a short run may end before it.
        std::printf("[result] the run ended before the main menu\n");
        code = script.events().empty() ? 0 : 1;
    } else {
        std::printf("[result] main menu reached; last mode %s\n",
                    engine::Enum::ToString(Tolvern::Game::LastMode).c_str());
    }
    engine::ApplicationEvents::Quit();
    engine::Debug::Log("tolvern end after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Debug::RemoveSink(sink);
    engine::Engine::Reset();
    return code;
}
