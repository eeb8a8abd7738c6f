#pragma once
// The game's clock for timed rewards: the device clock is not trusted, so the current date and
// time come from a time service over HTTPS whenever the device comes online, and are counted
// on locally one second at a time. Loot-box timers, daily rewards and the match end read the
// static state and listen to the static events.
#include <string>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/text/DateTime.h"
#include "saves/TimeJSON.h"

namespace engine {
struct HttpResult;
}

namespace Tolvern::Saves {

class GameTime : public engine::MonoBehaviour {
public:
    // ---- shared state (set only by this component)
    static inline std::string LastTime;
    static inline bool IsEnterWithInternet = false;
    static inline bool IsConnectedToInternet = false;
    static inline engine::DateTime ActualTime;

    static inline engine::StaticEvent<std::string> OnInternetEnable;
    static inline engine::StaticEvent<> OnInternetDisable;
    static inline engine::StaticEvent<> OnDataInitialized;
    static inline engine::StaticEvent<> OnTimerTick;

    // ---- settings
    // The time service's host (optionally with a port); it is asked for https://<host>/time.php.
    static inline std::string TimeServiceHost = "time.example.com";
    // A request that has not answered by then counts as failed.
    static inline int TimeRequestTimeoutSeconds = 10;

    // The clock stored stamps are checked against: server time once it is known, else the
    // device's. A stamp later than it cannot have been written by this game.
    static engine::DateTime TrustedNow();

    // ---- text helpers shared by the box, reward and battle-pass timers
    // "07", "12", "100": a "0" in front of numbers up to 9.
    static std::string IntToString(int number);
    // day/month/year hour:minute:second of a time service answer; empty when it holds no
    // object. Malformed text throws JsonException.
    static std::string FromJSONToFormat(const std::string& json);
    static int GetTimeInSeconds(const engine::TimeSpan& timeSpan);
    // A duration as hh:mm:ss. Rounding carries into the minutes (59.7 s is 00:01:00) and a
    // negative or NaN duration shows as zero.
    static TimeJSONString ConvertFromSecondsToJSONTime(float seconds);
    static std::string ConvertTimeJSONStringToText(const TimeJSONString& timeJSONString);

    // Back to the start-of-program values, listeners dropped (tests, restarts).
    static void ResetStatics();

    void Awake() override;
    void Start() override;

    // The one-second step of ActualTime; runs every due step, so a long frame loses no time.
    void TimerTick();

private:
    engine::IEnumerator ConnectivityPoll();
    void CheckConnectivity();
    engine::IEnumerator TimeRequest();
    void OnTimeAnswer(const engine::HttpResult& result);
    void StartUpCheck();
    void RaiseDataInitializedOnce();

    int _previousApplicationInternetStatus = 0;
    bool _isDataWasInitialized = false;
    bool _isCalculationTimerStart = false;
    // Scaled game time at which the next one-second step is due: steps keep a one-second grid
    // instead of restarting from the frame in which the previous step ran.
    double _nextTickDue = 0;
    // Answers to requests sent before the last loss of connectivity are stale and ignored.
    int _requestGeneration = 0;
};

}  // namespace Tolvern::Saves
