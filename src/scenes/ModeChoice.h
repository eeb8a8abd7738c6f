#pragma once
// The menu's mode choice: a panel beside the battle button with one button per mode.

namespace engine {
class GameObject;
}

namespace Tolvern {
class GameModeField;
class InitMainMenuScene;
class MainMenuController;
class SoundHolder;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// The hero-way cups that open royal battle.
constexpr int kRoyalBattleCups = 50;

// Builds "ModeField" under the menu canvas with "TutorialButton", "TeamBrawlButton",
// "RoyalBattleButton" and "DeathmatchButton"; each is bound, as the battle button is, to
// InitMainMenuScene::EnableGameMode with its mode. The royal-battle button is the field's
// GameModeButton, locked (with its "Lock" overlay and "Reach" hint) below kRoyalBattleCups; the
// other three pop in when shown. Each time the row is shown the field opens, which unlocks royal
// battle once the cups are there.
void BuildModeChoice(engine::GameObject* menuCanvas, InitMainMenuScene* initMenu, GameModeField* field);

// Builds "ShopTap" under the menu canvas, over the player's figure on the left of the menu: a
// quick tap (not a press held past a tenth of a second) plays the button sound and opens the
// shop (`ClickScript`).
void BuildShopTap(engine::GameObject* menuCanvas, MainMenuController* menu, SoundHolder* sounds);

}  // namespace Tolvern::Scenes
