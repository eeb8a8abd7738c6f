/*
 * Animates and saves the cup change of a finished match on the result screen. Start remembers the
 * track's current item, and again once the track has loaded. CupToAdd then computes the fill's
 * start and end, saves the new total at once and starts the animation, which Update runs until
 * SetRevard shows the reward and any new league. Because the total is saved before the animation,
 * leaving the screen early loses no cups.
 */
#include "economy/LevelFinishBattlePass.h"

#include <algorithm>
#include <cmath>

#include "core/MainMenu.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/RectOffsets.h"
#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "saves/Save.h"

namespace Tolvern {

namespace {

// Null unless the menu has a track with at least one item; callers take null as "no track in this
// scene".
BattlePass* HeroWay() {
    MainMenu* menu = MainMenu::Instance();
    BattlePass* battlePass = menu ? menu->BattlePass : nullptr;
    return battlePass && battlePass->BattlePassItemsLenght() > 0 ? battlePass : nullptr;
}

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void LevelFinishBattlePass::PlayLeague(const char* state) {
    // Recorded even when there is no animator or it lacks the state, so LeagueState() tells what
    // was asked for.
    _leagueState = state;
    if (_leagueAnimator && _leagueAnimator->HasState(state)) _leagueAnimator->Play(state);
}

void LevelFinishBattlePass::Start() {
    // The resting place that the bounce in Update is measured from.
    if (auto* rect = RectOf(_revardImage)) _nextItemToGetPosition = rect->anchoredPosition;
    RememberItem();
    if (BattlePass* battlePass = HeroWay(); battlePass && !_listening) {
        _listening = true;
        // Once: the track's position after its load.
        auto token = std::make_shared<engine::EventToken>();
        // The handler removes itself through the shared token, which is filled in only after Add
        // returns. It reaches the bar through a handle, as the bar may be gone when the track
        // finishes loading.
        engine::Handle<LevelFinishBattlePass> self(this);
        *token = battlePass->OnLoadFinish.Add([self, token, battlePass] {
            battlePass->OnLoadFinish.Remove(*token);
            if (LevelFinishBattlePass* bar = self.Get()) bar->RememberItem();
        });
    }
}

void LevelFinishBattlePass::RememberItem() {
    BattlePass* battlePass = HeroWay();
    _battlePassItem = battlePass ? battlePass->CurrentBattlePassItem() : nullptr;
    ShowLeague(_battlePassItem, false);
}

bool LevelFinishBattlePass::CupToAdd(int cupToAdd) {
    ShowLeague(_battlePassItem, false);
    engine::Debug::Log("CupToAdd " + std::to_string(cupToAdd));
    CupToAddValue = cupToAdd;
    // This text keeps the raw change; _cupIncreaseText below gets the one limited to the item's
    // start.
    _shownChange = (cupToAdd > 0 ? "+" : "") + std::to_string(cupToAdd);
    if (_cupsToAdd) _cupsToAdd->SetText(_shownChange);

    BattlePass* battlePass = HeroWay();
    BattlePassItem* item = battlePass ? battlePass->CurrentBattlePassItem() : nullptr;
    if (!item) {
        // No track in this scene: the saved record's total moves by the change.
        using Saves::Save;
        // Loaded only if no record is in memory yet; if there is still none, the total starts from
        // 0.
        if (!Save::_BattlePass::SaveBattlePassStruct) Save::_BattlePass::LoadBattlePass();
        const int before = Save::_BattlePass::SaveBattlePassStruct ? Save::_BattlePass::SaveBattlePassStruct->CupCount : 0;
        _shownTotal = SaturatingAdd(before, cupToAdd);
        Save::_BattlePass::SaveBatllePassCups(_shownTotal);
        return true;
    }

    int pending = battlePass->ItemsToGetCount();
    // Summed as long long so that a large change cannot overflow. The current item counts as one
    // more reward to collect when this match fills it.
    if (static_cast<long long>(item->_cupInto) + cupToAdd >= item->_cupToOpen) pending += 1;
    if (_upgradeIndicator) _upgradeIndicator->SetActive(pending > 0);
    if (_upgradeText && pending > 0) _upgradeText->SetText(std::to_string(pending));
    _battlePassItem = item;

    // At least 1, so an item that needs 0 cups does not cause a division by zero.
    const float need = static_cast<float>(std::max(1, item->_cupToOpen));
    const float p0 = static_cast<float>(item->_cupInto) / need;
    const float p1 = static_cast<float>(std::max(SaturatingAdd(item->_cupInto, cupToAdd), 0)) / need;
    engine::Debug::Log(engine::Format("WinField Cup Progress:  {0}  ->  {1}", p0, p1));
    // The offset runs from -FillWidth (empty) to 0 (full). With 40 of 100 cups and +30, the shares
    // are 0.4 and 0.7, so the fill moves from -144.6 to -72.3.
    _startFillPosition = (1 - std::min(p0, 1.0f)) * -FillWidth;
    _targetFillPosition = (1 - std::min(p1, 1.0f)) * -FillWidth;
    // Kept unclamped, unlike the offsets; Update treats 1 or more as a filled item.
    _targetFillPercent = p1;
    // The player never falls below the start of the current item.
    if (static_cast<long long>(item->_cupInto) + cupToAdd < 0) CupToAddValue = -item->_cupInto;

    SetRightOffset(_fillImage, _startFillPosition);
    if (_cupIncreaseText)
        _cupIncreaseText->SetText((CupToAddValue >= 1 ? "+" : "") + std::to_string(CupToAddValue));
    // With 10 cups in the item and a change of -25, CupToAddValue is now -10, so the total stops
    // at CupStart.
    _shownTotal = SaturatingAdd(SaturatingAdd(item->CupStart, item->_cupInto), CupToAddValue);
    if (_cupText) _cupText->SetText(std::to_string(_shownTotal));
    Saves::Save::_BattlePass::SaveBatllePassCups(_shownTotal);
    _time = 0;
    _isFillAnimation = true;
    return true;
}

void LevelFinishBattlePass::Update() {
    if (!_isFillAnimation) return;
    // Five times real time: the fill takes about 0.2 seconds.
    _time += engine::Time::deltaTime() * 5;
    if (auto* rect = RectOf(_revardImage)) {
        float a = std::fmod(_time, 1.0f);
        // A triangle wave that peaks at 0.5, so the reward picture rises by at most 15 units.
        a = a < 0.5f ? a : 1 - a;
        rect->anchoredPosition = {_nextItemToGetPosition.x, _nextItemToGetPosition.y + 30 * a};
    }
    const float d = _targetFillPosition - _startFillPosition;
    SetRightOffset(_fillImage, _startFillPosition + d * engine::Mathf::Clamp01(_time));
    // The shadow runs 0.1 ahead of the fill, and the clamp stops it at the same target.
    SetRightOffset(_fillShadowImage, _startFillPosition + d * engine::Mathf::Clamp01(_time + 0.1f));
    if (_time < 1) return;
    _isFillAnimation = false;
    _time = 0;
    // Set to the exact target, whatever size the last time step had.
    SetRightOffset(_fillImage, _targetFillPosition);
    SetRightOffset(_fillShadowImage, _targetFillPosition - 20);
    SetRevard(_battlePassItem, _targetFillPercent >= 1);
}

void LevelFinishBattlePass::SetRevard(BattlePassItem* item, bool full) {
    if (!item) return;
    if (_revardImage && item->_battlePassRevardSO)
        _revardImage->sprite = item->_battlePassRevardSO->LittleBattlepassPanelLootViewSprite;
    if (_checker) _checker->SetActive(full);
    const LeagueComponentView* league = item->_leagueComponentView;
    // Compared before ShowLeague rewrites the badge: the league counts as changed if the badge has
    // no picture or text yet, or shows another name.
    const bool changed = league && league->LeagueSprite &&
                         (!_league || !_league->sprite || !_leagueText || _leagueText->text() != league->Name);
    if (changed && full) {
        ShowLeague(item, true);
        // Must follow ShowLeague, which itself asks for "LeagueIdle" and would otherwise replace
        // this state.
        PlayLeague("LeagueShow");
    }
}

void LevelFinishBattlePass::ShowLeague(BattlePassItem* item, bool full) {
    if (!item || !item->_leagueComponentView) return;
    const LeagueComponentView* league = item->_leagueComponentView;
    // A league without a picture only switches the animator state; the badge's sprite and text
    // stay as they are.
    if (!league->LeagueSprite) {
        PlayLeague("DisabledLeague");
        return;
    }
    PlayLeague("LeagueIdle");
    if (_league) _league->gameObject()->SetActive(true);
    auto show = [&](const LeagueComponentView* view) {
        if (!view) return;
        if (_league) _league->sprite = view->LeagueSprite;
        if (_leagueText) _leagueText->SetText(view->Name);
    };
    // The league's name serves as its identity, read back from the badge text.
    const bool same = _leagueText && _leagueText->text() == league->Name;
    if ((_league && _league->sprite) && same) {
        show(league);
        return;
    }
    // Until the item is full, the badge shows the previous item's league, so that SetRevard can
    // reveal the new one when the fill completes. Without a previous item the badge is left alone.
    if (!full) {
        BattlePass* battlePass = HeroWay();
        BattlePassItem* before = battlePass ? battlePass->PreviousLevelBattlePassItem() : nullptr;
        show(before ? before->_leagueComponentView : nullptr);
        return;
    }
    show(league);
}

}  // namespace Tolvern
