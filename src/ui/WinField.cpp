#include "ui/WinField.h"

#include "economy/LootboxDispenser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "platform/OfferWall.h"

namespace Tolvern {

void WinField::ShowField(const std::vector<ICharacter*>&, bool win, int) {
    _win = win;
    _boxOffered = false;
    if (_finishBattlePassPanel) _finishBattlePassPanel->SetActive(true);
    ShowButton();
    if (!win) {
        OnMatchLose.Raise();
        ShowButton();
        return;
    }
    if (_lootboxDispenser) _boxOffered = _lootboxDispenser->TryShowlootboxIcon(0);
    if (_offerWall) _offerWall->TrySendEvent();
    OnMatchWon.Raise();
}

void WinField::HideField() {
    if (_finishBattlePassPanel) _finishBattlePassPanel->SetActive(false);
}

void WinField::ShowButton() {
    if (_nextButtonTransform) _nextButtonTransform->SetLocalScale({1, 1, 1});
    if (_nextButton) {
        _nextButton->interactable = true;
        _nextButton->gameObject()->SetActive(true);
    }
}

void WinField::HideButton() {
    if (_nextButtonTransform) _nextButtonTransform->SetLocalScale({0, 0, 0});
    if (_nextButton) _nextButton->interactable = false;
}

bool WinField::IsNextButtonShown() const {
    return _nextButton && _nextButton->interactable && _nextButton->gameObject()->activeInHierarchy() &&
           (!_nextButtonTransform || _nextButtonTransform->localScale().x > 0);
}

}  // namespace Tolvern
