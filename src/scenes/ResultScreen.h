#pragma once
// The result screen's controls: its canvas with the next button that leaves the screen.

namespace Tolvern {
class LevelController;
class LootboxDispenser;
class NameField;
class WinController;
}

namespace Tolvern::Scenes {

inline constexpr const char* kNextButtonPath = "WinScreen/Canvas/NextButton";

// Builds "Canvas/NextButton" under the result screen's object, hidden until a result is shown;
// its click runs `WinController::NextButton`.
void BuildResultNextButton(WinController* result);
// The rest of the screen under its object: the window's panels (the box offer through
// `dispenser`) and the podium with its layouts for teams of 1, 3 and 5.
void BuildResultScreen(WinController* result, LootboxDispenser* dispenser);
inline constexpr const char* kNamePromptOkPath = "WinScreen/NamePrompt/Canvas/OkButton";
inline constexpr const char* kNamePromptInputPath = "WinScreen/NamePrompt/Canvas/NameInput";

// The name prompt under the result screen's object ("NamePrompt": its camera and its canvas with
// the name input and the OK button, both hidden until asked), given to `result`: a player
// without a name is asked at the first press of next.
void BuildNamePrompt(WinController* result, NameField* prompt);
// The next button follows the box offer: it waits while a box that found every slot full asks
// for the player's choice, and comes back once the offer closes. Leaving the screen asks for the
// after-level advertisement (`ADExt` on the screen's object).
void BindResultScreenOffers(WinController* result, LootboxDispenser* dispenser, LevelController* levelController);

}  // namespace Tolvern::Scenes
