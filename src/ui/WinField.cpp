/*
 * Fills the match result panel and controls when the player may press next. ShowField first resets
 * the panel and the button and shows the banner for the first character's team. A loss then raises
 * its event, while a win wakes the box dispenser, asks it for a box and raises the won event. A
 * box opened at once brings the button back through the callback registered in Start.
 */
#include "ui/WinField.h"

#include "characters/ICharacter.h"
#include "core/Game.h"
#include "economy/LootboxDispenser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "platform/ITolvernAD.h"
#include "platform/OfferWall.h"
#include "ui/results/IMatchResultWindow.h"

namespace Tolvern {

void WinField::ShowField(const std::vector<ICharacter*>& characters, bool win, int) {
    _win = win;
    _boxOffered = false;
    if (_finishBattlePassPanel) _finishBattlePassPanel->SetActive(true);
    ShowButton();
    if (_matchResultWindow && !characters.empty() && characters.front()) {
        const Team team = characters.front()->Team();
        if (win)
            _matchResultWindow->ShowWinResult(team);
        else
            _matchResultWindow->ShowLoseResult(team);
    }
    if (!win) {
        OnMatchLose.Raise();
        // Shown again after the listeners ran, so a button one of them hid comes back on a loss.
        ShowButton();
        return;
    }
    if (_lootboxDispenser) {
        // The dispenser sleeps until a result screen shows.
        _lootboxDispenser->SetEnabled(true);
        _boxOffered = _lootboxDispenser->TryShowlootboxIcon(0);
    }
    if (_offerWall) _offerWall->TrySendEvent();
    OnMatchWon.Raise();
}

void WinField::HideField() {
    if (_finishBattlePassPanel) _finishBattlePassPanel->SetActive(false);
    if (_matchResultWindow) _matchResultWindow->HideResult();
    if (_lootboxDispenser) _lootboxDispenser->OnPanelClose();
}

// Has to run before ShowField, which skips the banner while no view is set.
void SetupWinField::OnEnable() {
    if (_winField) _winField->_matchResultWindow = _resultWindow;
}

void WinField::Start() {
    if (!_lootboxDispenser) return;
    engine::Handle<WinField> self(this);
    // The callback may run after this window is gone, so it holds a handle instead of a raw
    // pointer.
    _lootboxDispenser->OnOpenedNow([self] {
        if (WinField* field = self.Get()) field->ShowButton();
    });
}

void WinField::TryAddLootBoxOrAD() {
    if (!_lootboxDispenser) return;
    const bool emptySlot = _lootboxDispenser->HasEmptySlot();
    const bool adReady = Game::Ad && Game::Ad->IsRewardReady();
    // Equal to emptySlot || (adReady && !IsCanAddLootbox()). With full slots, a ready
    // advertisement and a box that may be added this is true && false, so the button hides.
    const bool show = (emptySlot || adReady) && (emptySlot || !_lootboxDispenser->IsCanAddLootbox());
    HideOrShowNextButton(!show);
}

void WinField::ShowButton() {
    if (_nextButtonTransform) _nextButtonTransform->SetLocalScale({1, 1, 1});
    if (_nextButton) {
        _nextButton->interactable = true;
        _nextButton->gameObject()->SetActive(true);
    }
}

// The object stays active; zero scale and the cleared interactable flag take it out of use, and
// ShowButton undoes both.
void WinField::HideButton() {
    if (_nextButtonTransform) _nextButtonTransform->SetLocalScale({0, 0, 0});
    if (_nextButton) _nextButton->interactable = false;
}

bool WinField::IsNextButtonShown() const {
    return _nextButton && _nextButton->interactable && _nextButton->gameObject()->activeInHierarchy() &&
           (!_nextButtonTransform || _nextButtonTransform->localScale().x > 0);
}

}  // namespace Tolvern
