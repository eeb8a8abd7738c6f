#pragma once
// The menu's mode choice: a panel beside the battle button with one button per mode.

namespace engine {
class GameObject;
}

namespace Tolvern {
class GameModeField;
class InitMainMenuScene;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// Builds "ModeField" under the menu canvas with "TutorialButton", "TeamBrawlButton",
// "RoyalBattleButton" and "DeathmatchButton"; each is bound, as the battle button is, to
// InitMainMenuScene::EnableGameMode with its mode. The royal-battle button is the field's
// GameModeButton.
void BuildModeChoice(engine::GameObject* menuCanvas, InitMainMenuScene* initMenu, GameModeField* field);

}  // namespace Tolvern::Scenes
