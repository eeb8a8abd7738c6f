#pragma once
// The loader scene, the "initDB" asset and the main scene "Bootstrap": which objects exist,
// their values and which handler each scene event calls.
namespace Tolvern::Scenes {

inline constexpr const char* kLoaderScene = "Loader";
inline constexpr const char* kMainScene = "Bootstrap";
inline constexpr const char* kInitDBAsset = "initDB";
// Object path of the menu's battle button (the input script clicks it).
inline constexpr const char* kBattleButtonPath = "MainMenu/Canvas/BattleButton";

void RegisterStartupScenes();
// Whether this build carries the developer menu (the TOLVERN_CHEATS build option).
bool CheatsBuilt();

}  // namespace Tolvern::Scenes
