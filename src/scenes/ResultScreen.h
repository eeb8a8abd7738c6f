#pragma once
// The result screen's controls: its canvas with the next button that leaves the screen.

namespace Tolvern {
class WinController;
}

namespace Tolvern::Scenes {

inline constexpr const char* kNextButtonPath = "WinScreen/Canvas/NextButton";

// Builds "Canvas/NextButton" under the result screen's object, hidden until a result is shown;
// its click runs `WinController::NextButton`.
void BuildResultNextButton(WinController* result);

}  // namespace Tolvern::Scenes
