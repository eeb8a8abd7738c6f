/*
 * Runs the game's separate registration steps in sequence, so the program needs a single call
 * before it starts the game.
 */
#include "scenes/Startup.h"

#include "core/Game.h"
#include "online/transport/UDPClientCon.h"
#include "paint/PaintState.h"
#include "scenes/ExecutionOrders.h"
#include "scenes/LevelNavMeshCache.h"
#include "scenes/LevelScene.h"
#include "scenes/SoundBank.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"

namespace Tolvern::Scenes {

void RegisterGame() {
    RegisterExecutionOrders();
    Game::Register();
    Paint::PaintState::Register();
    WeaponContent::RegisterStatics();
    // Adds only the sound resets; making a bank at each start takes SoundBank::RegisterContent as
    // well.
    SoundBank::RegisterStatics();
    Online::UDPClientCon::RegisterStatics();
    RegisterStartupScenes();
    RegisterLevelScenes();
    RegisterLevelStatics();
}

}  // namespace Tolvern::Scenes
