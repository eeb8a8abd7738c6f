#pragma once
// The remote-configuration facade: the game's events as requests of the remote-configuration
// service (each a fresh copy of the base parameters, "event_id" and the event's own pairs, in
// that order), the device's cohort, and the clearing of the SDK's files. Remote variables are
// FloatAT and BoolAT (platform/remote/FloatAT.h). Every event but the revenue one restarts the
// session timer, whose time-out, and the application's pause and return, post a "ping".
#include <functional>
#include <string>
#include <vector>

#include "platform/remote/ATValue.h"
#include "platform/remote/BaseParams.h"

namespace Tolvern {

class AutoTavr {
public:
    AutoTavr() = delete;

    // Hooks the debug log (debug mode), resets the frame counter, wires the session pings,
    // loads the request queue, writes the version store, then reports "initialization"; the
    // callback (optional) runs after the next reply or error, unless another event is posted
    // first.
    static void Initialize(std::function<void()> initializationCallBack = nullptr);
    static bool IsInitialized() { return _initialized; }

    static void LevelStarted(int level);
    static void LevelWin(int level);
    static void LevelLose(int level);
    static void InterstitialWatched(int level);
    static void RewardedWathed(int level);
    static void AdRevenuePaid(double revenue, int level);
    // The caller's pairs after the base parameters; a key the base already uses logs an error
    // and nothing is posted.
    static void ReportEvent(const AT::ATMap& parameters);
    static void ReportEvent(const std::string& eventName, std::function<void()> reportCallback = nullptr);
    static void ReportPing();

    // The cohort, group and device id; throws while no cohort is known.
    static AT::ATInfo Info();
    // Deletes the SDK's stores, then the request-queue file.
    static void ClearSave();
    static bool CanSendRequest() { return true; }

    // The value of the float variable registered under the name, else its stored remote value,
    // else the default.
    static float GetFloat(const std::string& name, float defaultValue);
    // The "event_id" of every request still queued, in queue order.
    static std::vector<std::string> ReportedEvents();

    // The facade, the network queue, the base parameters, the settings, the variable registry
    // and the SDK's scene objects' handles.
    static void ResetStatics();

private:
    static void SubscribeDebug();
    static void OnSendData(const std::string& text);
    static void OnReceiveData(const std::string& text);
    static void OnReceiverError(const std::string& text);
    static void Post(AT::ATMap parameters, bool restartTimer, std::function<void()> callback = nullptr);
    static inline bool _initialized = false;
};

}  // namespace Tolvern
