#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class AnalitycTimer;
class CharactersController;
class LevelController;
class LevelEndHandler;
class UIController;

// The team-brawl ending's references in one place for the scene's wiring; no behaviour.
class TBModeEnder : public engine::Behaviour {
public:
    LevelEndHandler* _ender = nullptr;
    UIController* _uIController = nullptr;
    LevelController* _levelController = nullptr;
    CharactersController* _charactersController = nullptr;
    AnalitycTimer* _analitycTimer = nullptr;
    engine::SceneEvent<> _onGameOver;
};

}  // namespace Tolvern
