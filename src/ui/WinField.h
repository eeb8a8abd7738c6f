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
    // With a free slot the box goes straight in and the button stays; with every slot full the
    // button waits for the player's choice (open at once after an advertisement, or give it up)
    // while a box may be added; boxes not allowed yet leave it up to a ready advertisement.
    void TryAddLootBoxOrAD();

    // A box opened at once shows the button again.
    void Start() override;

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
