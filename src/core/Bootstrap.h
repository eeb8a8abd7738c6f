#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class AllSavesInit;
class AnalitycTimer;
class CameraFollow;
class CameraShake;
class CharactersController;
class CharcterStatsManager;
class InputInit;
class LevelController;
class LevelEndHandler;
class LevelFinishBattlePass;
class LootboxDispenser;
class MVPTracker;
class PaintCalculate;
class PlayerWinRank;
class UIController;
class WinCounter;
class WinField;

// The main scene's match objects, for code that needs them without a reference of its own.
// It only holds them; the scene sets every reference.
class Bootstrap : public MonoSingleton<Bootstrap> {
public:
    // Made and started before the rest of its scene, so everyone can read it when created.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};

    ::Tolvern::LevelController* LevelController = nullptr;
    ::Tolvern::LevelFinishBattlePass* LevelFinishBattlePass = nullptr;
    ::Tolvern::WinCounter* WinCounter = nullptr;
    ::Tolvern::WinField* WinField = nullptr;
    ::Tolvern::LootboxDispenser* LootboxDispenser = nullptr;
    ::Tolvern::CameraFollow* CameraFollow = nullptr;
    ::Tolvern::CharactersController* CharactersController = nullptr;
    ::Tolvern::InputInit* InputInit = nullptr;
    ::Tolvern::PaintCalculate* PaintableController = nullptr;
    ::Tolvern::UIController* UIController = nullptr;
    ::Tolvern::MVPTracker* MVPTracker = nullptr;
    ::Tolvern::AnalitycTimer* AnalitycTimer = nullptr;
    ::Tolvern::LevelEndHandler* LevelEndHandler = nullptr;
    ::Tolvern::CharcterStatsManager* CharcterStatsManager = nullptr;
    ::Tolvern::CameraShake* CameraShake = nullptr;
    engine::GameObject* LevelSettings = nullptr;
    ::Tolvern::AllSavesInit* AllSavesInit = nullptr;
    ::Tolvern::PlayerWinRank* WinRank = nullptr;
};

}  // namespace Tolvern
