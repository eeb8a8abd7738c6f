#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {

class LootboxDispenser;
class LootboxSlotsController;
class SkinController;
class TutorialManager;
class Wallet;

// Hands the menu's pieces to the objects that need them, and starts a mode from the battle
// button.
class InitMainMenuScene : public engine::Behaviour {
public:
    engine::Camera* _lootCamera = nullptr;
    engine::Camera* _menuCamera = nullptr;
    SkinController* _skinController = nullptr;
    LootboxSlotsController* _lootboxSlotsController = nullptr;
    Wallet* _wallet = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    LootboxDispenser* _lootboxDispenser = nullptr;
    // Declared by the scene, not read.
    engine::GameObject* _lootBoxScene = nullptr;
    int _cupsCountWhenWin = 10;
    int _cupsCountWhenLose = -1;

    // The battle button: logs the mode, reports the press and starts the mode's starter.
    void EnableGameMode(int modeIndex);
    // No lasting effect.
    void OnMatchWon() {}
    void OnMatchLose() {}
    void TryStartTutorial();

protected:
    void Awake() override;
};

}  // namespace Tolvern
