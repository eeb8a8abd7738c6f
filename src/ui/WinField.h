#pragma once
// The result window's panels and next button: the cups panel, the box offer on a win and the
// won/lost events.
#include <vector>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern {

class ICharacter;
class IMatchResultWindow;
class LootboxDispenser;
class LootboxSlotsController;
class OfferWall;
class TutorialManager;

class WinField : public engine::Behaviour {
public:
    // Set by the menu set-up; not read by the window.
    TutorialManager* _tutorialManager = nullptr;
    LootboxSlotsController* _lootboxSlotsController = nullptr;

    // --- scene values (each optional)
    engine::GameObject* _finishBattlePassPanel = nullptr;  // the cups panel
    OfferWall* _offerWall = nullptr;
    LootboxDispenser* _lootboxDispenser = nullptr;
    engine::Button* _nextButton = nullptr;
    engine::Transform* _nextButtonTransform = nullptr;
    // The banner view; each scene chooses it through SetupWinField.
    IMatchResultWindow* _matchResultWindow = nullptr;

    // Declared for listeners; the window itself never raises it.
    engine::Event<int> OnAddMoneyToPlayer;
    // Raised when a won or a lost result is shown.
    static inline engine::StaticEvent<> OnMatchWon;
    static inline engine::StaticEvent<> OnMatchLose;

    void ShowField(const std::vector<ICharacter*>& characters, bool win, int moneyFactor);
    void HideField();
    void HideOrShowNextButton(bool hide) { hide ? HideButton() : ShowButton(); }
    void ShowButton();
    void HideButton();

    bool LastWin() const { return _win; }
    // Whether the last win handed out a box.
    bool BoxOffered() const { return _boxOffered; }
    bool IsNextButtonShown() const;

private:
    bool _win = false;
    bool _boxOffered = false;
};

// Hands the scene's banner view to the result window when enabled.
class SetupWinField : public engine::Behaviour {
public:
    WinField* _winField = nullptr;
    IMatchResultWindow* _resultWindow = nullptr;
    void OnEnable() override;
};

}  // namespace Tolvern
