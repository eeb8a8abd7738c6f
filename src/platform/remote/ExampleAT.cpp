#include "platform/remote/ExampleAT.h"

#include "platform/remote/AutoTavr.h"

namespace Tolvern {

void ExampleAT::Start() {
    // Each starts from the value of the last reply that carried it, else from its default, and
    // its callback runs at once with it and again with every new value.
    _exampleFloat = FloatAT(1.5f, "example_float", [this](float v) { LastFloat = v; });
    _exampleBool = BoolAT(false, "example_bool", [this](bool v) { LastBool = v; });
}

void ExampleAT::LevelStart(int level) { AutoTavr::LevelStarted(level); }
void ExampleAT::LevelWin(int level) { AutoTavr::LevelWin(level); }
void ExampleAT::LevelLose(int level) { AutoTavr::LevelLose(level); }
void ExampleAT::Interstitial(int level) { AutoTavr::InterstitialWatched(level); }
void ExampleAT::Rewarded(int level) { AutoTavr::RewardedWathed(level); }
void ExampleAT::Revenue(double revenue, int level) { AutoTavr::AdRevenuePaid(revenue, level); }
void ExampleAT::Custom(const std::string& eventName) { AutoTavr::ReportEvent(eventName); }

}  // namespace Tolvern
