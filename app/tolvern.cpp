// The headless game. Starts the engine, loads the loader scene and runs frames at a fixed dt of
// 1/60 s (or paced to the target frame rate with --realtime), playing an input script in place
// of a phone's screen. Console lines on stdout report what a player would see: every change of
// the loading screen's text ("[loading] ..."), each recorded analytics event ("[analytics] ..."),
// the tutorial's stage reports ("[tutorial] ..."),
// a match's result ("[result] ...", read from the match end's own report, the territory count
// and the HUD bar), the masks written ("[mask] ..."), the wallet when the menu is first up and
// as the run ends ("[wallet] ..."), the player's progress as the run ends ("[state] ...") and
// where the run's time went ("[time]"). A session (--mode first-session) plays its script to
// its end, through several matches, and fails when the script could not play to its end.
// Exit codes: 0 the run reached a match result (the tutorial: and its next button saved it as
// done), or (without --mode) reached the main menu and
// its script played, or with no script ended before the menu; 1 the start-up failed, the
// script could not play an event (a missing or hidden control), a script was given and the
// menu was not reached, or --mode was given and no result was reached in --seconds; 2 bad
// options, a bad input script (with its line number, or a folder given for one), a mode without
// a bundled script, game data that is missing, or a first session asked of a used save; 3 the
// preferences store could not be opened or written.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/MatchEndReport.h"
#include "app/MatchRun.h"
#include "app/LocalServices.h"
#include "app/RemoteReport.h"
#include "app/Options.h"
#include "app/Pictures.h"
#include "app/SessionReport.h"
#include "app/SlotReport.h"
#include "app/WalletReport.h"
#include "economy/LootboxDispenser.h"
// Counts the heap allocations of the whole process (it replaces the global operator new once,
// here): the run reports those of a match's frames once play has warmed up.
#include "bench/AllocCounter.h"
#include "core/GameSettings.h"
#include "core/Game.h"
#include "core/Region/TavrinRegion.h"
#include "core/Startup/LoadingScreen.h"
#include "ui/localisation/FontLocalization.h"
#include "engine/core/GameState.h"
#include "engine/input/InputScript.h"
#include "core/MainMenu.h"
#include "economy/heroway/BattlePass.h"
#include "saves/Save.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/render/Graphics.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/text/Enum.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "platform/Analitycs.h"
#include "platform/sdk/AppConfigAsset.h"
#include "platform/sdk/HttpApi.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavrNetwork.h"
#include "platform/sdk/RSDKCloudArchive.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "app/GunShots.h"
#include "ui/WinController.h"
#include "scenes/ModeChoice.h"
#include "scenes/Startup.h"
#include "scenes/SoundBank.h"
#include "scenes/TurretTemplate.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"

namespace {

using Tolvern::App::kModes;

// Game time a --mode run may take when --seconds does not say: a 3-minute match with its
// loading, lobby, fly-over and result has ample room.
constexpr double kModeSeconds = 600;
// A session's default: the tutorial, three team brawls and the menu between them fit with room.
constexpr double kSessionSeconds = 1800;

bool ReadScript(engine::InputScript& script, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "tolvern: input script '%s' is a folder; --input takes a script file\n", path.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tolvern: cannot read input script '%s'\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (auto err = script.Parse(text.str())) {
        std::fprintf(stderr, "tolvern: input script %s, %s\n", path.c_str(), err->Text().c_str());
        return false;
    }
    return true;
}

// What a run watches for besides the frames themselves.
struct RunWatch {
    bool startupFailed = false;
    bool taskFailed = false;  // an unobserved task exception after the menu was up
    bool menuReached = false;
    bool modeStarted = false;  // a mode starter was enabled in this run
    std::optional<Tolvern::App::MatchEnd> end;  // the match end's report
    Tolvern::App::Territory territory;          // as it stood at the report
    bool masksWritten = false;
    bool unloaded = false;  // the level of the reported match has unloaded
    bool resultShown = false;
    // The result screen's next button was pressed after the result, and where it led.
    bool nextPressed = false;
    std::string nextLine;
    bool tutorialSaved = false;  // the stored progress has the tutorial done after the press
    std::string levelFailure;    // "level X could not be loaded: why", when a level did not load
    std::vector<std::string> matches;  // each result's first line ("TeamBrawl: win, reason ..."), in order
};

// The level a refused level document names, and why, from the scene build's exception line
// ("Exception: Level "X": why"); empty for any other line.
std::string LevelFailure(const engine::LogLine& line) {
    constexpr std::string_view kStart = "Exception: Level \"";
    if (line.type != engine::LogType::Exception || !line.text.starts_with(kStart)) return {};
    const size_t close = line.text.find("\": ", kStart.size());
    if (close == std::string::npos) return {};
    return "level " + line.text.substr(kStart.size(), close - kStart.size()) +
           " could not be loaded: " + line.text.substr(close + 3);
}

// The game data the start reads, relative to the data folder.
constexpr const char* kGameData[] = {"core/GameSettings.json", "core/ColorHolder.json", "core/BotNames.json",
                                     "core/FlagHolder.json",   "engine/layers.json",    "ui/localisation.csv",
                                     "economy/items.json",     "weapons/GunSO.json",    "levels"};

// Empty when the game data folder holds what the start reads; else why not, in one line.
std::string GameDataFault() {
    const std::filesystem::path folder = engine::Resources::DataFolder();
    const char* env = std::getenv("TOLVERN_DATA");
    const std::string named = "the game data folder " + folder.string() + (env && *env ? " (TOLVERN_DATA)" : "");
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return named + " does not exist";
    if (!std::filesystem::is_directory(folder, ec)) return named + " is not a folder";
    for (const char* part : kGameData) {
        const auto path = folder / part;
        if (!std::filesystem::exists(path, ec)) return named + " has no " + part;
        if (access(path.c_str(), R_OK) != 0) {
            const int err = errno;
            return named + ": " + part + " cannot be read (" + std::strerror(err) + ")";
        }
    }
    return {};
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The game's log: every line goes to the log file, stamped with the game time and the frame it
// was written in; the console (stderr) shows warnings and errors, or every line with --verbose,
// as they are. Lines written before the file is open are held and written first. A line said
// again and again in a row is written once, and a line after the last repeat gives the count.
class RunLog {
public:
    explicit RunLog(bool verbose) : verbose_(verbose) {
        engine::Debug::SetConsoleOutput(false);
        token_ = engine::Debug::AddSink([this](const engine::LogLine& line) { Write(line); });
    }
    ~RunLog() {
        engine::Debug::RemoveSink(token_);
        engine::Debug::SetConsoleOutput(true);
        EndRepeats();
        if (file_) std::fclose(file_);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Opens (replaces) the log file; false with the reason on stderr when it cannot.
    bool Open(const std::filesystem::path& path) {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) {
            std::fprintf(stderr, "tolvern: cannot write the log %s: %s\n", path.c_str(), std::strerror(errno));
            return false;
        }
        std::fputs(held_.c_str(), file_);
        held_.clear();
        return true;
    }

    // "[   12.350 s     741] ": the game time (unscaled, as the input scripts count it) and frame.
    static std::string Stamp(double seconds, long long frame) {
        char stamp[48];
        std::snprintf(stamp, sizeof stamp, "[%9.3f s %7lld] ", seconds, frame);
        return stamp;
    }

private:
    static const char* Prefix(engine::LogType t) {
        switch (t) {
            case engine::LogType::Log: return "";
            case engine::LogType::Warning: return "[warning] ";
            case engine::LogType::Error: return "[error] ";
            case engine::LogType::Exception: return "[exception] ";
        }
        return "";
    }
    void Put(const std::string& text) {
        if (file_)
            std::fputs(text.c_str(), file_);
        else
            held_ += text;
    }
    // The count of a run of repeats, once it has ended.
    void EndRepeats() {
        if (repeats_ == 0) return;
        Put(lastStamp_ + "(the line above, " + std::to_string(repeats_ + 1) + " times in all)\n");
        repeats_ = 0;
    }
    void Write(const engine::LogLine& line) {
        const char* prefix = Prefix(line.type);
        if (verbose_ || line.type != engine::LogType::Log) std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
        // Line ends the text brings are its own: trailing ones go, inner ones start continuation
        // lines indented under the stamp.
        std::string text = prefix + line.text;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        std::string stamp = Stamp(engine::Time::unscaledTimeAsDouble(), line.frame);
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            text.insert(at + 1, std::string(stamp.size(), ' '));
        if (text == last_) {
            ++repeats_;
            lastStamp_ = std::move(stamp);
            return;
        }
        EndRepeats();
        Put(stamp + text + "\n");
        last_ = std::move(text);
    }

    bool verbose_;
    int token_ = 0;
    std::FILE* file_ = nullptr;
    std::string held_;
    std::string last_;       // the last line written (with its type's prefix)
    std::string lastStamp_;  // the stamp of its last repeat
    long long repeats_ = 0;  // repeats of it not written
};

// Makes the --out folder and proves it can be written, before any frame runs.
bool PrepareOutFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tolvern: --out %s: the folder cannot be made: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    const auto probe = std::filesystem::path(dir) / ".tolvern-write-check";
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "tolvern: --out %s: the folder cannot be written: %s\n", dir.c_str(), std::strerror(errno));
        return false;
    }
    std::fclose(f);
    std::filesystem::remove(probe, ec);
    return true;
}

// The keys a closing store could not save, as one line.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string list;
    for (const auto& k : keys) list += (list.empty() ? "" : ", ") + k;
    return list;
}

}  // namespace

// The hero way after a match: the cups it added and where the saved total stands on the track.
std::string HeroWayLine(int cups) {
    const auto& record = Tolvern::Saves::Save::_BattlePass::SaveBattlePassStruct;
    const int total = record ? record->CupCount : 0;
    std::string line = "[result] hero way: cups " + std::string(cups > 0 ? "+" : "") + std::to_string(cups) +
                       ", total " + std::to_string(total);
    Tolvern::MainMenu* menu = Tolvern::MainMenu::Instance();
    const std::string at = Tolvern::App::HeroWayPosition(menu ? menu->BattlePass : nullptr, total);
    return at.empty() ? line : line + ", " + at;
}

int main(int argc, char** argv) {
    const auto parsed = Tolvern::App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    using Action = Tolvern::App::ParsedCommandLine::Action;
    if (parsed.action == Action::Help) {
        std::fputs(Tolvern::App::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.action == Action::Version) {
        std::fputs(Tolvern::App::VersionText().c_str(), stdout);
        return 0;
    }
    if (parsed.action == Action::Error) {
        std::fprintf(stderr, "tolvern: %s\nTry 'tolvern --help' for the options.\n", parsed.error.c_str());
        return 2;
    }
    const Tolvern::App::Options& opts = parsed.options;
    double seconds = opts.seconds;
    const bool realtime = opts.realtime;
    const bool online = opts.online;
    const Tolvern::App::ModeChoice* mode = opts.mode.empty() ? nullptr : Tolvern::App::ModeByFlag(opts.mode);
    const std::string outDir = opts.outDir;
    std::vector<std::string> inputs = opts.inputFiles;
    engine::InputScript script;
    Tolvern::App::NearestEnemy nearestEnemy;
    script.AddTarget("nearest-enemy", [&nearestEnemy] { return nearestEnemy(); });
    for (const std::string& line : opts.inputLines) {
        if (auto err = script.Parse(line)) {
            std::fprintf(stderr, "tolvern: --input-line \"%s\": %s\n", line.c_str(), err->message.c_str());
            return 2;
        }
    }
    if (const std::string fault = GameDataFault(); !fault.empty()) {
        std::fprintf(stderr, "tolvern: %s\n", fault.c_str());
        return 2;
    }
    if (mode) {
        const std::string path = engine::Resources::PathOf(mode->script);
        if (!std::ifstream(path)) {
            std::fprintf(stderr, "tolvern: mode %s has no bundled script (looked for %s)\n", mode->flag, path.c_str());
            return 2;
        }
        inputs.insert(inputs.begin(), path);
        if (!opts.secondsGiven) seconds = mode->session ? kSessionSeconds : kModeSeconds;
    }
    for (const std::string& path : inputs)
        if (!ReadScript(script, path)) return 2;
    if (!outDir.empty() && !PrepareOutFolder(outDir)) return 2;

    RunLog runLog(opts.verbose);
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
    // A new player's first session needs a new player: its script taps the tutorials' controls,
    // which a save past them never shows.
    if (mode && mode->session && !engine::PlayerPrefs::Keys().empty()) {
        std::fprintf(stderr,
                     "tolvern: --mode %s plays a new player's first session and needs a fresh save, but %s holds "
                     "one already (give TOLVERN_DATA_DIR an empty folder)\n",
                     mode->flag, engine::PlayerPrefs::StorePath().c_str());
        engine::PlayerPrefs::Close();
        engine::Engine::Reset();
        return 2;
    }
    const std::filesystem::path logPath =
        opts.logFile.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) / "tolvern.log"
                             : std::filesystem::path(opts.logFile);
    if (!runLog.Open(logPath)) {
        engine::PlayerPrefs::Close();
        engine::Engine::Reset();
        return 2;
    }
    if (opts.seeded) engine::Random::InitState(opts.seed);
    engine::Reachability::Set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                     : engine::NetworkReachability::NotReachable);
    Tolvern::Scenes::RegisterGame();
    Tolvern::Scenes::WeaponContent::RegisterContent();
    Tolvern::Scenes::SoundBank::RegisterContent();
    Tolvern::Scenes::TurretBullets::RegisterContent();
    engine::GameState::Start();
    if (mode && mode->mode == Tolvern::GameMode::RoyalBattle) {
        // Its menu button opens only with enough hero-way cups: a player short of them is given
        // the missing ones, as the mode's bundled script starts it from the menu.
        using Tolvern::Saves::Save;
        Save::_BattlePass::LoadBattlePass();
        const int cups = Save::_BattlePass::SaveBattlePassStruct ? Save::_BattlePass::SaveBattlePassStruct->CupCount : 0;
        if (cups < Tolvern::Scenes::kRoyalBattleCups) {
            Save::_BattlePass::SaveBatllePassCups(Tolvern::Scenes::kRoyalBattleCups);
            std::printf("[setup] %d hero-way cups stored in the save: royal battle opens at %d\n",
                        Tolvern::Scenes::kRoyalBattleCups, Tolvern::Scenes::kRoyalBattleCups);
        }
    }
    if (const int levelsPlayed = opts.levelsPlayed; levelsPlayed >= 0) {
        // Once the game has made its save objects. Only the count changes; the rest of the stored statistics stays as it is.
        auto& stats = Tolvern::Saves::Save::Stats;
        Tolvern::Saves::PlayerStatsData data = stats.IsSaveExist() ? stats.Load() : Tolvern::Saves::PlayerStatsData();
        data.LevelCount = levelsPlayed;
        stats.Save(data);
        std::printf("[setup] %d levels played stored in the save\n", levelsPlayed);
    }
    if (opts.gems >= 0) {
        Tolvern::Saves::Save::Shop::Gems.Save(opts.gems);
        std::printf("[setup] %d gems stored in the save\n", opts.gems);
    }
    if (opts.tutorialsDone) {
        // A player past the tutorials: the tutorial match and the menu tutorials' first step done.
        auto& stats = Tolvern::Saves::Save::Stats;
        Tolvern::Saves::PlayerStatsData data = stats.IsSaveExist() ? stats.Load() : Tolvern::Saves::PlayerStatsData();
        data.IsTutorialDone = true;
        stats.Save(data);
        const std::string& key = Tolvern::LootboxDispenser::TutorialNumberKey;
        Tolvern::Saves::PlayerPrefsExtension::SetInt(key, std::max(1, Tolvern::Saves::PlayerPrefsExtension::GetInt(key, 0)));
        std::printf("[setup] the tutorials are stored as done\n");
    }
    // The online services: the real hosts only when given; otherwise the stand-ins on this
    // machine, so that no request leaves it and none can keep the exit waiting.
    Tolvern::App::LocalServices services;
    if (opts.geoIpUrl.empty() || opts.timeHost.empty() || opts.archiveUrl.empty() || opts.remoteConfigUrl.empty()) {
        std::string why;
        if (!services.Start(why)) engine::Debug::LogWarning("tolvern: the online services' stand-ins are off: " + why);
    }
    const std::string standIn = services.port() ? services.Origin() : std::string("http://127.0.0.1:9");
    TavrinGeo::TavrinRegion::SetUrl(opts.geoIpUrl.empty() ? standIn + "/json.gp?" : opts.geoIpUrl);
    std::string timeHost = opts.timeHost;
    if (timeHost.empty() && online) {
        std::string why;
        if (services.StartTimeService(why))
            timeHost = services.TimeHost();
        else
            engine::Debug::LogWarning("tolvern: the time service stand-in is off: " + why);
    }
    Tolvern::Saves::GameTime::TimeServiceHost =
        timeHost.empty() ? standIn.substr(std::string("http://").size()) : timeHost;
    Ravlo::RSDKCloudArchive::DefaultHostUrl = opts.archiveUrl.empty() ? standIn : opts.archiveUrl;
    // The publisher's server information: the given origin, else the time service's stand-in.
    // Without either (offline) the hosts stay unresolvable and the lookup sends nothing.
    if (!opts.serverInfoUrl.empty())
        Ravlo::HttpApi::MiniGameHost = Ravlo::HttpApi::AppHost = Ravlo::HttpApi::OldHost = opts.serverInfoUrl;
    else if (services.timePort())
        Ravlo::HttpApi::MiniGameHost = Ravlo::HttpApi::AppHost = Ravlo::HttpApi::OldHost = services.ServerInfoOrigin();
    // The remote-configuration events: to the service given, else to the stand-in; with --offline
    // and no service given they wait in their queue file.
    std::string remoteConfigUrl = opts.remoteConfigUrl;
    if (remoteConfigUrl.empty() && online && services.port()) remoteConfigUrl = services.RemoteConfigUrl();
    AT::ATSettingsSO::SetURL(remoteConfigUrl);
    AT::AutoTavrNetwork::OnReceive.push_back([](const std::string& body) {
        std::printf("[remote] %s\n", Tolvern::App::RemoteReplyLine(body).c_str());
    });
    AT::AutoTavrNetwork::OnError.push_back([](const std::string& error) {
        std::printf("[remote] no reply: %s\n", Tolvern::App::RemoteErrorLine(error).c_str());
    });
    // The player's gun choice (the saved gun, else the pistol) among the game's gun items; the
    // level-start report names it.
    if (auto* content = Tolvern::Scenes::WeaponContent::Current()) Tolvern::WeaponManager::Init(content->Guns(), nullptr);

    RunWatch watch;
    bool walletShown = false;  // the wallet as the menu first came up
    Tolvern::App::GunShots shots;
    Tolvern::App::MatchEndReport report;
    // The match end reports before the level unloads: the territory is read as it decided.
    report.onReport = [&watch](const Tolvern::App::MatchEnd& end) {
        watch.end = end;
        watch.territory = Tolvern::App::ReadTerritory(end);
        watch.masksWritten = false;
        watch.unloaded = false;
        watch.resultShown = false;
        watch.nextPressed = false;
        watch.nextLine.clear();
    };
    Tolvern::LevelController::OnLevelAfterUnload.Add([&watch] { watch.unloaded = watch.end.has_value(); });
    // The next button raises the screen's exit before it runs its action; the line is written
    // after the frame of the press, when the stored progress and the mode show what it did.
    Tolvern::WinController::OnExitMatchEndScene.Add([&watch] { watch.nextPressed = watch.resultShown; });
    Tolvern::Game::Analytics = &report;
    // A failure inside the start-up chain ends the chain; the run must not wait on it forever.
    engine::TaskScheduler::SetUnobservedExceptionHandler([&watch](std::exception_ptr e) {
        engine::Debug::LogException(e);
        (watch.menuReached ? watch.taskFailed : watch.startupFailed) = true;
    });
    int sink = engine::Debug::AddSink([&watch](const engine::LogLine& line) {
        if (line.text == "切换到场景Bootstrap失败") watch.startupFailed = true;
        if (line.text == "MainMenuController.Start") watch.menuReached = true;
        if (line.text.starts_with("EnableGameMode: ")) watch.modeStarted = true;
        if (watch.levelFailure.empty()) watch.levelFailure = LevelFailure(line);
    });
    // The masks as the match left them: the level is still whole when its unload begins.
    engine::Handle<Tolvern::LevelController> levels;
    int levelsLookedUpTo = -1;  // looked for again only once new objects were made
    engine::EventToken unloadToken{};
    const bool rawMasks = opts.rawMasks;
    auto writeMasks = [&watch, &outDir, rawMasks] {
        if (outDir.empty() || watch.masksWritten) return;
        watch.masksWritten = true;
        // The pictures show the teams with paint in the result line's territory shares.
        std::vector<float> shares(watch.territory.shares.begin(), watch.territory.shares.end());
        const int n = Tolvern::App::WritePictures(outDir, watch.end ? watch.end->mode : Tolvern::Game::LastMode, rawMasks,
                                                  watch.end && watch.territory.counted ? &shares : nullptr);
        std::printf("[result] %d paintables pictured in %s\n", n, outDir.c_str());
    };

    engine::Debug::Log("tolvern start");
    engine::Debug::Log("tolvern data folder " + engine::Resources::DataFolder().string());
    engine::SceneManager::LoadScene(Tolvern::Scenes::kStartupScene);
    // The build's record and the server information, in one line once the lookup has ended (or
    // at the end of a run too short for it).
    const auto& config = Ravlo::AppConfigAsset::Instance();
    const std::string platformLine = "[platform] channel " + Ravlo::ToString(config.CHANNEL) + ", version " +
                                     config.VERSION + " (" + Ravlo::ToString(config.BUILD_TYPE) + ", built " +
                                     config.BUILD_DATE_TIME + "): ";
    auto platformShown = std::make_shared<bool>(false);
    Ravlo::HttpApi::GetServerInfo(
        [platformLine, platformShown](const Ravlo::HttpApi::ServerInfo& info) {
            *platformShown = true;
            std::printf("%sserver time %lld, address %s\n", platformLine.c_str(),
                        static_cast<long long>(info.serverTimeSeconds),
                        info.clientIp.empty() ? "unknown" : info.clientIp.c_str());
        },
        [platformLine, platformShown](const std::string& reason) {
            *platformShown = true;
            std::printf("%sno server information (%s)\n", platformLine.c_str(),
                        reason.empty() ? "no address to ask" : reason.c_str());
        });

    // Without a mode the run lasts until the script's end, which a wait learns only as it ends.
    auto runEnd = [&] { return mode ? seconds : std::max(seconds, script.EndTime() + 0.5); };
    std::string shownInfo;
    size_t reportedEvents = 0;
    size_t reportedSteps = 0;
    using Clock = std::chrono::steady_clock;
    const double paint0 = engine::Graphics::drawSeconds();
    auto hooks = [] {
        using engine::FramePhase;
        using engine::FrameLoop;
        return std::pair(FrameLoop::HookSeconds(FramePhase::FixedDynamics) + FrameLoop::HookSeconds(FramePhase::FixedContacts),
                         FrameLoop::HookSeconds(FramePhase::Navigation) + FrameLoop::HookSeconds(FramePhase::PathRequests));
    };
    const auto hooks0 = hooks();
    // Heap allocations of the frames of play: from kWarmFrames after the level came up to the
    // match end's report.
    constexpr long long kWarmFrames = 600;
    long long levelFrame = -1, playFrames = 0, playAllocations = 0;
    size_t reportedUrls = engine::Application::openedUrls.size();
    const auto wallStart = Clock::now();
    auto last = wallStart;
    while (engine::Time::unscaledTimeAsDouble() < runEnd() && !engine::Application::quitRequested) {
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
        const long long allocationsBefore = bench::allocations.load(std::memory_order_relaxed);
        engine::FrameLoop::Step(dt);
        // The main scene puts the game's analytics in the slot: the watch goes back in front of it.
        if (Tolvern::Game::Analytics != &report) {
            report.game = Tolvern::Game::Analytics;
            Tolvern::Game::Analytics = &report;
        }
        // A level is up whose match has not reported its end (a session's earlier match did).
        const bool playing = Tolvern::LevelController::CurrentLevel() != nullptr && (!watch.end || watch.unloaded);
        if (playing && engine::Time::frameCount() % 60 == 0) shots.Scan();
        if (!playing) {
            levelFrame = -1;
        } else if (levelFrame < 0) {
            levelFrame = engine::Time::frameCount();
        } else if (engine::Time::frameCount() - levelFrame > kWarmFrames) {
            ++playFrames;
            playAllocations += bench::allocations.load(std::memory_order_relaxed) - allocationsBefore;
        }

        if (!levels && engine::Object::LastInstanceID() != levelsLookedUpTo) {
            levelsLookedUpTo = engine::Object::LastInstanceID();
            levels = engine::FindObjectOfType<Tolvern::LevelController>(true);
            if (Tolvern::LevelController* l = levels.Get()) unloadToken = l->OnLevelBeforeUnload.Add(writeMasks);
        }
        std::string info = Tolvern::LoadingScreen::CurrentInfo();
        if (!info.empty() && info != shownInfo) {
            std::printf("[loading] %s\n", info.c_str());
            shownInfo = info;
        }
        if (watch.menuReached && !walletShown) {
            walletShown = true;
            std::printf("%s\n", Tolvern::App::WalletLine("before").c_str());
        }
        const auto& sent = Tolvern::Analitycs::SentEvents();
        for (; reportedEvents < sent.size(); ++reportedEvents)
            std::printf("[analytics] %s\n", Tolvern::Analitycs::Describe(sent[reportedEvents]).c_str());
        // The headless app opens no browser: each address asked for is printed.
        for (; reportedUrls < engine::Application::openedUrls.size(); ++reportedUrls)
            std::printf("[open-url] %s\n", engine::Application::openedUrls[reportedUrls].c_str());
        for (; reportedSteps < report.tutorialSteps().size(); ++reportedSteps)
            std::printf("[tutorial] %s\n", report.tutorialSteps()[reportedSteps].c_str());
        // A result once the match has reported its end and its level has unloaded whole (the
        // result screen, or the menu after leaving, is up by then).
        if (watch.end && watch.unloaded && !watch.resultShown) {
            watch.resultShown = true;
            const int cups = Tolvern::Saves::PlayerPrefsExtension::GetInt(Tolvern::LevelEndHandler::kCupsKey);
            const auto lines = Tolvern::App::ResultLines(*watch.end, watch.territory, cups);
            for (const std::string& line : lines) std::printf("%s\n", line.c_str());
            if (!lines.empty()) watch.matches.push_back(lines.front().substr(std::string_view("[result] ").size()));
            for (const std::string& line : Tolvern::App::ResultScreenLines()) std::printf("%s\n", line.c_str());
            std::printf("[result] shots fired by gun: %s\n", shots.Line().c_str());
            std::printf("%s\n", HeroWayLine(cups).c_str());
        }
        if (watch.nextPressed && watch.nextLine.empty()) {
            const auto* loader = Tolvern::GameModeLoader::Instance();
            const engine::GameObject* current = loader ? loader->CurrentMode() : nullptr;
            watch.tutorialSaved = Tolvern::Saves::Save::PlayerStats::CheckOnlyTutorialDone();
            std::string done;
            if (watch.end->mode == Tolvern::GameMode::Tutorial)
                done = watch.tutorialSaved ? "tutorial done and saved, " : "tutorial NOT saved as done, ";
            watch.nextLine = "[result] next button: " + done + "then " +
                             (current ? "mode " + current->name() : std::string("the main menu"));
            std::printf("%s\n", watch.nextLine.c_str());
        }
        std::fflush(stdout);
        if (watch.startupFailed || watch.taskFailed || script.failed() || !watch.levelFailure.empty()) break;
        // The tutorial's run goes on to its next button, the way a player leaves it.
        if (mode && !mode->session && watch.resultShown &&
            (mode->mode != Tolvern::GameMode::Tutorial || !watch.nextLine.empty()))
            break;
        // A session ends a second after its script's last event, once that has had its effect.
        if (mode && mode->session && script.finished() && engine::Time::unscaledTimeAsDouble() >= script.EndTime() + 1)
            break;
    }
    // What each loot-box slot holds as the run ends.
    for (const std::string& line : Tolvern::App::SlotLines()) std::printf("%s\n", line.c_str());
    if (walletShown) std::printf("%s\n", Tolvern::App::WalletLine("after").c_str());
    // The player's progress as it stands, the same from any run on this save.
    if (watch.menuReached)
        for (const std::string& line : Tolvern::App::StateLines()) std::printf("%s\n", line.c_str());
    const double wall = Seconds(Clock::now() - wallStart);
    const double gameTime = engine::Time::unscaledTimeAsDouble();

    int code = 0;
    if (!watch.levelFailure.empty()) {
        std::printf("[result] %s\n", watch.levelFailure.c_str());
        code = 1;
    } else if (watch.startupFailed) {
        std::printf("[result] start-up failed\n");
        code = 1;
    } else if (watch.taskFailed) {
        std::printf("[result] the game failed: a task ended in an exception nobody handled (see the log)\n");
        code = 1;
    } else if (script.failed()) {
        std::printf("[result] the input script could not play an event\n");
        code = 1;
    } else if (mode && mode->session) {
        std::string played;
        for (const std::string& m : watch.matches) played += (played.empty() ? "" : "; ") + m;
        std::printf("[result] session: %zu %s (%s)\n", watch.matches.size(), watch.matches.size() == 1 ? "match" : "matches",
                    played.empty() ? "none" : played.c_str());
        if (!script.finished()) {
            std::printf("[result] the session's script did not play to its end in %.0f s of game time\n", gameTime);
            code = 1;
        }
    } else if (mode) {
        if (!watch.resultShown) {
            std::printf("[result] no result was reached in %.0f s of game time\n", gameTime);
            code = 1;
        } else if (mode->mode == Tolvern::GameMode::Tutorial && watch.nextLine.empty()) {
            std::printf("[result] the result screen's next button was not pressed in %.0f s of game time\n", gameTime);
            code = 1;
        } else if (mode->mode == Tolvern::GameMode::Tutorial && !watch.tutorialSaved) {
            code = 1;  // the next-button line says so
        } else if (watch.end->mode != mode->mode) {
            std::printf("[result] the script played %s, not %s\n", engine::Enum::ToString(watch.end->mode).c_str(),
                        engine::Enum::ToString(mode->mode).c_str());
            code = 1;
        }
    } else if (!watch.menuReached) {
        // Only a failure when a script was meant for the menu; a short run may end before it.
        std::printf("[result] the run ended before the main menu\n");
        code = script.events().empty() ? 0 : 1;
    } else if (!watch.resultShown) {
        // The last mode is the one this run started; the save does not keep it.
        if (watch.modeStarted)
            std::printf("[result] main menu reached; last mode %s\n",
                        engine::Enum::ToString(Tolvern::Game::LastMode).c_str());
        else
            std::printf("[result] main menu reached; no match was started\n");
    }
    if (watch.menuReached) {
        using Tolvern::GameSettings;
        std::printf("[settings] country %s, language %s, volume %g, vibration %s, name %s\n",
                    GameSettings::CountryCode().c_str(),
                    engine::Enum::ToString(Tolvern::FontLocalization::CurrentLocale).c_str(),
                    static_cast<double>(GameSettings::Volume()), GameSettings::IsVibrationEnable() ? "on" : "off",
                    GameSettings::Name().c_str());
    }
    const double paint = engine::Graphics::drawSeconds() - paint0;
    const auto [physics, navigation] = [&] {
        auto h = hooks();
        return std::pair(h.first - hooks0.first, h.second - hooks0.second);
    }();
    std::printf("[time] %.1f s of game time in %.2f s wall (%.1fx real time); paint %.2f s, physics %.2f s, "
                "navigation %.2f s, logic and the rest %.2f s\n",
                gameTime, wall, wall > 0 ? gameTime / wall : 0.0, paint, physics, navigation,
                std::max(0.0, wall - paint - physics - navigation));
    if (playFrames > 0)
        std::printf("[time] %lld frames of play after a %lld-frame warm-up: %.2f heap allocations per frame\n",
                    playFrames, kWarmFrames, static_cast<double>(playAllocations) / static_cast<double>(playFrames));
    if (Tolvern::LevelController* l = levels.Get()) l->OnLevelBeforeUnload.Remove(unloadToken);
    engine::ApplicationEvents::Quit();
    // Requests still on their workers (the clock's time request, the region's geo-IP look-up)
    // are stopped and joined: a worker left running races the TLS library's clean-up at exit.
    engine::HttpClient::Shutdown();
    if (!*platformShown) std::printf("%sno server information before the run ended\n", platformLine.c_str());
    services.Stop();
    engine::Debug::Log("tolvern end after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Debug::RemoveSink(sink);
    Tolvern::Game::Analytics = nullptr;
    engine::Engine::Reset();
    // The last writes are tried once more, the write-ahead log is folded into prefs.db and the
    // store closed: a copy of that one file is then a whole backup. Progress the store did not
    // take is named, never lost in silence.
    const auto storeFile = engine::PlayerPrefs::StorePath();
    const auto unsaved = engine::PlayerPrefs::Close();
    if (!unsaved.empty()) {
        std::fprintf(stderr, "tolvern: progress not saved: the preferences store %s did not take the latest values of %s\n",
                     storeFile.c_str(), JoinKeys(unsaved).c_str());
        std::printf("[result] progress not saved: %s\n", JoinKeys(unsaved).c_str());
        code = 3;
    }
    engine::HttpClient::EndProcessIfLeftBehind(code);
    return code;
}
