#pragma once
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LootboxSlotsController;
class TutorialManager;

// The result window's panels and next button.
class WinField : public engine::Behaviour {
public:
    // Set by the menu set-up; not read by the window.
    TutorialManager* _tutorialManager = nullptr;
    LootboxSlotsController* _lootboxSlotsController = nullptr;

    // Declared for listeners; the window itself never raises it.
    engine::Event<int> OnAddMoneyToPlayer;
    // Raised when a won or a lost result is shown.
    static inline engine::StaticEvent<> OnMatchWon;
    static inline engine::StaticEvent<> OnMatchLose;
};

}  // namespace Tolvern
