/*
 * Animates cup gains on the menu strip and reveals rewards as items fill. AddCup puts cups into an
 * item and sets the goals, Update advances the animation, and OnFillingFinish reveals the reward
 * and passes leftover cups to the next item through AddCup again. The fill is measured from the
 * bar's right offset saved in Awake, so Awake must run before any animation. Rewards reach the
 * gold panel either directly or through a kept sprite that an animation event puts up.
 */
#include "economy/heroway/LittleBattlePass.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassItem.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/RectOffsets.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/Save.h"

namespace Tolvern {

namespace {

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// A missing item or league gives an empty name, so two items without a league compare as the same
// league.
std::string_view LeagueName(const BattlePassItem* item) {
    return item && item->_leagueComponentView ? std::string_view(item->_leagueComponentView->Name) : std::string_view();
}

}  // namespace

void LittleBattlePass::RegisterMessages() {
    engine::MessageRegistry::Register<LittleBattlePass>("ItemChangingEvent", &LittleBattlePass::ItemChangingEvent);
}

void LittleBattlePass::Awake() {
    // The scene's offset stands for an empty bar; later fills scale it toward 0, which is a full
    // bar.
    _fillImageRight = RightOffset(_fillImage);
    if (auto* rect = RectOf(_nextItemToGet)) _nextItemToGetPosition = rect->anchoredPosition;
    _saveSpeed = _speed;
}

void LittleBattlePass::Start() {
    // A track with no cups yet animates nothing in: the strip shows its first item.
    BattlePassItem* current = _battlePass ? _battlePass->CurrentBattlePassItem() : nullptr;
    // If AddCup has already chosen an item, its animation owns the strip and must not be
    // overwritten.
    if (_activeBattlePassItem || !current) return;
    _activeBattlePassItem = current;
    if (_nextItemToGet && current->_battlePassRevardSO)
        _nextItemToGet->sprite = current->_battlePassRevardSO->LittleBattlepassPanelLootViewSprite;
    SetCupText(SaturatingAdd(current->CupStart, current->_cupInto));
}

void LittleBattlePass::PlayState(const char* state) {
    _playedState = state;
    if (_animator && _animator->isActiveAndEnabled() && _animator->HasState(state)) {
        _animator->Play(state);
        return;
    }
    // Without the clip its event cannot come: the kept sprite goes up at once.
    if (_playedState == "ItemToGetChanging") ItemChangingEvent();
}

void LittleBattlePass::SetCupText(int cups) {
    // The text is rebuilt only when the whole number changes, not on each animated frame. The
    // starting value of -1 lets a first count of 0 through.
    if (!_playerCupText || cups == _shownCups) return;
    _shownCups = cups;
    _playerCupText->SetText(std::to_string(cups));
}

bool LittleBattlePass::IsClaimed(const BattlePassItem* item) const {
    const auto& stored = Saves::Save::_BattlePass::SaveBattlePassStruct;
    if (!item || !stored) return false;
    return std::find(stored->OpenItemsIndex.begin(), stored->OpenItemsIndex.end(), item->Level) !=
           stored->OpenItemsIndex.end();
}

// The count and bar start from the item's beginning, even if it already held cups. At the fast
// speed of 500, a frame of 2 ms or longer finishes the fill at once.
int LittleBattlePass::AddCup(BattlePassItem* item, int cups, bool isFast) {
    if (!item) return 0;
    _speed = isFast ? kFastSpeed : _saveSpeed;
    _activeBattlePassItem = item;
    _startCup = item->CupStart;
    int added = cups;
    _freeCups = item->AddCup(added, false);
    // 30 cups of 120 give 0.25. An item that needs no cups counts as full, which also avoids
    // dividing by zero.
    _targetFillPosition = item->_cupToOpen > 0
                              ? std::min(static_cast<float>(item->_cupInto) / static_cast<float>(item->_cupToOpen), 1.0f)
                              : 1.0f;
    const int inside = item->IsEndless() ? static_cast<EndlessBattlePassItem*>(item)->CupIntoToRender : item->_cupInto;
    _targetCup = SaturatingAdd(item->CupStart, inside);
    _time = 0;
    _isAnimation = true;
    return added;
}

void LittleBattlePass::Update() {
    if (_itemToGetPanel && _itemToGetPanel->activeSelf() && _shine) {
        _shine->anchoredPosition.x += _shineSpeed;
        if (_shine->anchoredPosition.x > 1000) _shine->anchoredPosition = {-1000, 0};
    }
    if (_isAnimation) AnimationStep();
}

void LittleBattlePass::AnimationStep() {
    _time += engine::Time::deltaTime() * _speed;
    const float t = engine::Mathf::Clamp01(_time);
    // Going from 100 to 130, half the time shows 115.
    SetCupText(static_cast<int>(std::floor(t * static_cast<float>(_targetCup - _startCup) + static_cast<float>(_startCup))));
    const float r = _fillImageRight;
    // With an empty offset of -400 and a target of 0.25, the edge moves from -400 to -300.
    SetRightOffset(_fillImage, r + t * (r * (1 - _targetFillPosition) - r));
    if (auto* rect = RectOf(_nextItemToGet)) {
        // A triangle wave gives one hop per fill: the icon is 10 units up at time 0.25, 20 at 0.5,
        // 10 at 0.75 and back down at 1.
        float a = std::fmod(2 * _time, 2.0f);
        a = a < 1 ? a : 2 - a;
        rect->anchoredPosition = {_nextItemToGetPosition.x, _nextItemToGetPosition.y + 20 * a};
    }
    if (_time >= 1) {
        // The state is cleared before the finish handler runs, because that handler may start the
        // next fill; clearing afterwards would cancel it.
        _time = 0;
        _isAnimation = false;
        OnFillingFinish();
    }
}

void LittleBattlePass::OnFillingFinish() {
    if (auto* rect = RectOf(_nextItemToGet)) rect->anchoredPosition = _nextItemToGetPosition;
    // Listeners hear this for a partly filled item too; the reward steps below need a full one.
    OnAnimationFinish.Raise();
    BattlePassItem* item = _activeBattlePassItem;
    if (!item || !item->IsFill()) return;
    ActiveItems();
    // The speed is compared before AddCup resets it, so a fast run stays fast along the chain.
    const bool fast = _speed > _saveSpeed;
    if (BattlePassItem* next = item->NextBattlePassItem) {
        if (_freeCups > 0) {
            AddCup(next, _freeCups, fast);
        } else {
            // With no cups left over, the next item becomes current and the bar returns to empty
            // without an animation.
            _activeBattlePassItem = next;
            SetRightOffset(_fillImage, _fillImageRight);
        }
        return;
    }
    // The endless item: one more refill per round while the free cups cover it.
    auto* endless = static_cast<EndlessBattlePassItem*>(item);
    // An item without a successor must be an endless one, as the cast is unchecked. With 250 free
    // cups and a cost of 100, the first pass leaves 150 and starts a refill; the next leaves 50,
    // too few for another, and ends the run.
    _freeCups -= endless->_cupToOpen;
    if (_freeCups - endless->_cupToOpen <= 0) {
        _freeCups = 0;
        return;
    }
    endless->AddCountToOpen();
    _speed = kFastSpeed;
    _time = 0;
    _isAnimation = true;
}

void LittleBattlePass::ShowOrChangeGoldPanel(const std::shared_ptr<engine::Sprite>& sprite) {
    if (_itemToGetPanel && _itemToGetPanel->activeSelf()) {
        // The sprite is kept before the state is played, because PlayState may call
        // ItemChangingEvent at once when the clip is unavailable.
        _getItemSprite = sprite;
        PlayState("ItemToGetChanging");
        return;
    }
    if (_itemToGet) _itemToGet->sprite = sprite;
    if (_itemToGetPanel) _itemToGetPanel->SetActive(true);
    PlayState("ItemToGetPanelShow");
}

void LittleBattlePass::ActiveItems() {
    BattlePassItem* active = _activeBattlePassItem;
    // The first item completed has no predecessor to compare with, so it does not count as a new
    // league.
    _isNewLeague = _previousBattlePassItem && active && LeagueName(_previousBattlePassItem) != LeagueName(active);
    // The claim is looked up before listeners run, so one that stores a claim does not change
    // whether the gold panel appears below.
    const bool claimed = IsClaimed(active);
    OnGetReward.Raise();
    if (BattlePassItem* next = active ? active->NextBattlePassItem : nullptr)
        if (next->_battlePassRevardSO && _nextItemToGet)
            _nextItemToGet->sprite = next->_battlePassRevardSO->LittleBattlepassPanelLootViewSprite;
    if (!claimed && active && active->_battlePassRevardSO) ShowOrChangeGoldPanel(active->_battlePassRevardSO->Sprite);
    if (_isNewLeague && active->_leagueComponentView) {
        if (_league_I) {
            _league_I->sprite = active->_leagueComponentView->LeagueSprite;
            _league_I->color = engine::Color::white;
        }
        PlayState("LeagueShow");
    }
    if (_leagueText && active) _leagueText->SetText(LeagueName(active));
    _previousBattlePassItem = active;
    if (Game::Analytics && active) Game::Analytics->HeroWayItemUnlockEvent(std::to_string(active->Level));
}

// Restores the next-reward icon and league badge without raising the reward event, sending
// analytics or touching the gold panel.
void LittleBattlePass::ActivateItemsLoad(BattlePassItem* item) {
    if (!item) return;
    if (BattlePassItem* next = item->NextBattlePassItem)
        if (next->_battlePassRevardSO && _nextItemToGet)
            _nextItemToGet->sprite = next->_battlePassRevardSO->LittleBattlepassPanelLootViewSprite;
    if (item->_leagueComponentView && item->_leagueComponentView->LeagueSprite) {
        if (_league_I) {
            _league_I->sprite = item->_leagueComponentView->LeagueSprite;
            _league_I->color = engine::Color::white;
        }
        PlayState("LeagueShow");
    }
    if (_leagueText) _leagueText->SetText(LeagueName(item));
}

void LittleBattlePass::GoldPanelLoad(ItemView* view) {
    BattlePassItem* item = view ? view->BattlePassItem() : nullptr;
    if (!item || IsClaimed(item) || !item->_battlePassRevardSO) return;
    ShowOrChangeGoldPanel(item->_battlePassRevardSO->Sprite);
}

// A null reward hides the panel; a real one only swaps the picture and does not open the panel.
void LittleBattlePass::SetItemToGet(const BattlePassRevardSO* revard) {
    if (!revard) {
        if (_itemToGetPanel) _itemToGetPanel->SetActive(false);
        return;
    }
    if (_itemToGet) _itemToGet->sprite = revard->Sprite;
}

void LittleBattlePass::SetProgressBarZeroValue(EndlessBattlePassItem* endless) {
    if (!endless) return;
    // While nothing is waiting to be opened on the endless item, the strip points at the previous
    // level's item and the bar is set directly, with no animation. Otherwise only the cup text
    // changes.
    if (endless->CountToOpen == 0) {
        _activeBattlePassItem = _battlePass ? _battlePass->PreviousLevelBattlePassItem() : nullptr;
        if (_activeBattlePassItem && _activeBattlePassItem->_battlePassRevardSO) {
            _getItemSprite = _activeBattlePassItem->_battlePassRevardSO->Sprite;
            if (_itemToGet) _itemToGet->sprite = _getItemSprite;
        }
        SetRightOffset(_fillImage, (1 - endless->CupFillPercent()) * _fillImageRight);
    }
    SetCupText(SaturatingAdd(endless->CupStart, endless->CupIntoToRender));
}

void LittleBattlePass::OnGoldPanelClicked() {
    if (Game::Analytics && _activeBattlePassItem) {
        Game::Analytics->HeroWayItemGetterEvent(std::to_string(_activeBattlePassItem->Level));
        Game::Analytics->HeroWayConversionEvent("hero_way_item_gold_panel_click");
    }
    // The click is passed on even when there is no active item to report.
    if (_battlePass) _battlePass->OnLastItemBuyClick();
}

void LittleBattlePass::ItemChangingEvent() {
    if (_itemToGet) _itemToGet->sprite = _getItemSprite;
}

}  // namespace Tolvern
