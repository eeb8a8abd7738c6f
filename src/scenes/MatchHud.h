#pragma once
// The match HUD's widgets as the main scene lays them out on the level canvas: the territory
// bar with its clock and countdown digits, the try-weapon panel, the respawn screen, the kill
// feed and the combo banner.
namespace engine {
class GameObject;
}

namespace Tolvern {
class Combo;
class LevelSettings;
class WarningArrow;
class HealthController;
class PrepareController;
class KillInfoField;
class RespawnField;
class UIController;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// The bar, clock, digits and try-weapon panel under `levelCanvas`, given to `ui`.
void BuildHud(engine::GameObject* levelCanvas, UIController* ui);
// The respawn screen: background, kill panel, the counter's two digits and its ring.
RespawnField* BuildRespawnScreen(engine::GameObject* levelCanvas);
// The kill feed with its character and turret row pools.
KillInfoField* BuildKillFeed(engine::GameObject* levelCanvas);
// The combo banner: splashes, texts and the skull slots.
Combo* BuildCombo(engine::GameObject* levelCanvas);
// The in-match settings: its icon, window with the sound and vibration switches and close
// button, on `settingsObject` (the level canvas's "LevelSettings").
LevelSettings* BuildLevelSettings(engine::GameObject* settingsObject);
// The tower warning arrow on the level canvas.
WarningArrow* BuildWarningArrow(engine::GameObject* levelCanvas);
// The stand-alone health bar on the level canvas: its trailing fill behind the fast one.
HealthController* BuildHealthBar(engine::GameObject* levelCanvas);
// A lobby under `parent` with windows for 2, 3 and 4 teams of `perTeam` and for 10 teams of 1.
PrepareController* BuildLobby(engine::GameObject* parent, const char* name, int perTeam);

}  // namespace Tolvern::Scenes
