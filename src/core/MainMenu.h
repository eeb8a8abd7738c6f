#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "core/MonoSingleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {

class BattlePass;
class BoxContainer;
class GameModeField;
class LittleBattlePass;
class LootboxSlotsController;
class PlayerBattlePass;
class SkinController;
class TutorialManager;
class TutorialProvider;

// The menu objects of the main scene; the scene sets every reference.
class MainMenu : public MonoSingleton<MainMenu> {
public:
    // Made and started before the rest of its scene, so everyone can read it when created.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};

    GameModeField* ModeField = nullptr;
    ::Tolvern::TutorialProvider* TutorialProvider = nullptr;
    ::Tolvern::TutorialManager* TutorialManager = nullptr;
    ::Tolvern::BattlePass* BattlePass = nullptr;
    ::Tolvern::LittleBattlePass* LittleBattlePass = nullptr;
    ::Tolvern::PlayerBattlePass* PlayerBattlePass = nullptr;
    ::Tolvern::LootboxSlotsController* LootboxSlotsController = nullptr;
    ::Tolvern::BoxContainer* BoxContainer = nullptr;
    engine::GameObject* LootBoxScene = nullptr;
    ::Tolvern::SkinController* SkinController = nullptr;
    engine::Camera* LootCamera = nullptr;
    engine::Camera* MenuCamera = nullptr;

protected:
    void Start() override;
};

}  // namespace Tolvern
