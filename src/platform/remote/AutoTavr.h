#pragma once
// The remote-configuration facade: starts the SDK once and answers remote variables. No
// remote-configuration service is reached from this build: variables answer their defaults and
// reported events are kept in the order they were reported.
#include <functional>
#include <string>
#include <vector>

namespace Tolvern {

class AutoTavr {
public:
    AutoTavr() = delete;

    // Starts the SDK and reports the event "initialization"; the callback (optional) runs once
    // the report is made.
    static void Initialize(std::function<void()> initializationCallBack = nullptr);
    static bool IsInitialized() { return _initialized; }

    static float GetFloat(const std::string& name, float defaultValue);
    static void ReportEvent(const std::string& name);
    static const std::vector<std::string>& ReportedEvents() { return _events; }

    static void ResetStatics();

private:
    static inline bool _initialized = false;
    static inline std::vector<std::string> _events;
};

}  // namespace Tolvern
