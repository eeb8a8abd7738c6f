#pragma once
// The menu's loot-box area: the three boxes with their groups, the box scene's lights and
// cameras, the card reveal, the skin roulette, the box container and its observer, the
// cloth-box button, the opening counters and the menu tutorial's sequencer and panel.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {
class BoxContainer;
class MainMenu;
class Wallet;
class TutorialProvider;
}  // namespace Tolvern

namespace Tolvern::Scenes {

struct LootBoxSceneInputs {
    engine::GameObject* lootBoxScene = nullptr;  // the 3D box area
    engine::GameObject* menu = nullptr;          // the menu object (the tutorial sequencer goes here)
    engine::GameObject* menuCanvas = nullptr;    // the menu's canvas (the cloth-box button goes here)
    engine::GameObject* walletPanel = nullptr;   // shown again when a box closes
    Wallet* wallet = nullptr;
    engine::Camera* lootCamera = nullptr;
    engine::Camera* menuCamera = nullptr;
    MainMenu* mainMenu = nullptr;
};

// Builds it all; without the loot catalogue or with bad box content it logs why and builds
// nothing (the menu runs without boxes).
BoxContainer* BuildLootBoxScene(const LootBoxSceneInputs& in);

// The reveal's card, as a template (registered once).
inline constexpr const char* kBoxRevealCardTemplate = "BoxRevealCard";

}  // namespace Tolvern::Scenes
