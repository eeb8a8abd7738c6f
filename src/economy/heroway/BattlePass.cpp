/*
 * Builds an 85-item track, replays the saved cup total into it once, then turns cup gains into
 * claimable rewards and claims into grants. A gain passes through AddCoin and the cup flight to
 * the strip, whose events come back to OnActivateItem; that queues the filled item's view and
 * moves the position. A claim ends in the RemoveItemView routine, which waits until its reward can
 * be shown and then grants it. The track has to be built before it is loaded, and item views must
 * exist before events are attached, because Subscribe skips items without one.
 */
#include "economy/heroway/BattlePass.h"

#include <algorithm>
#include <string>

#include "core/Bootstrap.h"
#include "core/Game.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/CardPanel.h"
#include "economy/heroway/CupParticles.h"
#include "economy/heroway/LittleBattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/heroway/RevardPanel.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/LevelController.h"
#include "platform/ITolvernAnalytics.h"
#include "platform/QNSDKManager.h"
#include "saves/Save.h"

namespace Tolvern {

using Saves::Save;

namespace {

// The reward of item i from its place in the cycle of eight; `coinCount` alternates the
// coin and card rewards of the odd places.
int RevardIndexFor(int i, int& coinCount) {
    // The two fixed places return before the switch, so they leave the alternation untouched: item
    // 7 gets 1, item 9 gets 7, item 15 gets 5 without a flip, and item 17 gets 1 again.
    if (i == 15) return 5;
    if (i == 27) return 6;
    switch (i % 8) {
        case 0: return 0;
        case 2: return 2;
        case 3: return 3;
        case 4: return 2;
        case 5: return 0;
        case 6: return 3;
        default:  // 1 and 7
            if (coinCount == 0) {
                coinCount = 1;
                return 1;
            }
            coinCount = 0;
            return 7;
    }
}

}  // namespace

// An index past the configured list gives null, so a short list yields items without a reward; a
// negative index is not checked.
const BattlePassRevardSO* BattlePass::Revard(int index) const {
    return index < static_cast<int>(_battlePassRevardSO.size()) ? _battlePassRevardSO[index] : nullptr;
}

// The cast holds because BuildTrack replaces the last element with an EndlessBattlePassItem; code
// that changes the order of the track must keep that item last.
EndlessBattlePassItem* BattlePass::Endless() const {
    return _battlePassItems.empty() ? nullptr : static_cast<EndlessBattlePassItem*>(_battlePassItems.back().get());
}

void BattlePass::Awake() {
    if (!_levelController)
        if (Bootstrap* boot = Bootstrap::Instance()) _levelController = boot->LevelController;
    // The panel stays active until Load has set up the view, and Load then hides it.
    if (_mainBattlePassPanel) _mainBattlePassPanel->SetActive(true);
    _playerBattlePass = GetComponent<PlayerBattlePass>();
    if (_playerBattlePass && !_playerBattlePass->_battlePass) _playerBattlePass->_battlePass = this;
    _itemsToGet.clear();
    BuildTrack();
}

void BattlePass::BuildTrack() {
    _battlePassItems.clear();
    _battlePassItems.reserve(kItemCount);
    _coinCount = 0;
    // The four opening items have their own rewards and cost 10 cups each; the fourth also opens
    // league 1.
    const int first[4] = {0, 2, 7, 4};
    for (int i = 0; i < 4; ++i)
        _battlePassItems.push_back(std::make_unique<BattlePassItem>(10, i == 3 ? 1 : 0, i == 3 ? _league : _separator,
                                                                    Revard(first[i]), false));

    // Slot 0 stays empty for items below the first league. League 5, for example, is 3 * 1 + 1 +
    // 1, so it shows the second sprite with "II".
    _leagueComponentView.assign(3 * _leagueSprites.size() + 1, LeagueComponentView{});
    static constexpr const char* kNames[3] = {"I", "II", "III"};
    for (size_t j = 0; j < _leagueSprites.size(); ++j)
        for (size_t r = 0; r < 3; ++r) _leagueComponentView[3 * j + r + 1] = {kNames[r], _leagueSprites[j]};

    int league = 1;
    for (int k = 5; k <= kItemCount; ++k) {
        const int i = k - 1;
        // The price rises every twelve items, and the integer division x / 7 makes league-closing
        // items dearer later on. Item number 47 has x = 6 and costs 80; number 48 has x = 8,
        // raised to 9, and costs 110.
        int x = 2 * (k / 12);
        const bool closesLeague = k % 4 == 0;
        if (closesLeague) x += x / 7;
        const int cups = 10 * x + 20;
        // Raised before the item is made, so the item that closes a league already carries the
        // next league's number.
        if (closesLeague) ++league;
        const int revard = RevardIndexFor(i, _coinCount);
        _battlePassItems.push_back(std::make_unique<BattlePassItem>(cups, league, closesLeague ? _league : _separator,
                                                                    Revard(revard), i % 8 > 3));
    }
    // The loop's 85th item is only a placeholder. The 84th costs 180 cups, so the endless item
    // that replaces it takes 280 per refill and stays in the same league.
    const BattlePassItem& beforeLast = *_battlePassItems[kItemCount - 2];
    _battlePassItems.back() = std::make_unique<EndlessBattlePassItem>(beforeLast._cupToOpen + 100, beforeLast._league,
                                                                      _separator, Revard(0));

    // Positions and cups before each item; the view adds its buttons to the same numbers.
    int cupStart = 0;
    for (int i = 0; i < kItemCount; ++i) {
        BattlePassItem* item = _battlePassItems[i].get();
        const LeagueComponentView* view =
            item->_league < static_cast<int>(_leagueComponentView.size()) ? &_leagueComponentView[item->_league] : nullptr;
        // The endless item has no successor and no end on the track, so it gets its own refill
        // size where the others get a running total. Item 4, for example, runs from 40 to 60.
        const bool last = i == kLastLevel;
        item->Init(i, cupStart, last ? item->_cupToOpen : cupStart + item->_cupToOpen, view, nullptr, nullptr,
                   last ? nullptr : _battlePassItems[i + 1].get());
        if (!last) cupStart += item->_cupToOpen;
    }
}

void BattlePass::Start() {
    if (_battlePassView) _battlePassView->SetContentSize(kItemCount);
    Load();
}

void BattlePass::Load() {
    // The saved total is replayed from the start of the track, so a second run would count the
    // same cups twice.
    if (_isLoaded) return;
    _isLoaded = true;
    auto& stored = Save::_BattlePass::SaveBattlePassStruct;
    _cupToAdd = stored ? stored->CupCount : 0;
    if (_cupToAdd < 0) {
        engine::Debug::LogWarning("Hero way: the stored cup count " + std::to_string(_cupToAdd) +
                                  " is negative, the track starts empty");
        _cupToAdd = 0;
    }
    if (stored) {
        // Claims of regular items only, each once: anything else cannot have been granted.
        std::vector<int> valid;
        // The endless item's index is refused too, since its claims are kept as a lower cup total.
        // A stored list of 3, 3, 84, -1 becomes just 3.
        for (int index : stored->OpenItemsIndex) {
            if (index < 0 || index >= kLastLevel || std::find(valid.begin(), valid.end(), index) != valid.end()) {
                engine::Debug::LogWarning("Hero way: stored claim " + std::to_string(index) + " dropped");
                continue;
            }
            valid.push_back(index);
        }
        stored->OpenItemsIndex = std::move(valid);
    }
    std::vector<BattlePassItem*> items;
    items.reserve(_battlePassItems.size());
    for (auto& item : _battlePassItems) items.push_back(item.get());
    if (_battlePassView) _battlePassView->Init(items, _leagueComponentView, kLastLevel);

    // Comes after the view's Init, because handlers are attached only to items that have a View.
    // If the tutorial is not done yet, the next OnEnable after loading attaches them.
    if (_levelController && _levelController->IsTutorialDone() && !_isSubscribe) Subscribe();
    if (_playerBattlePass) _playerBattlePass->SaveReplayedTotal(_cupToAdd);
    LoadCupAndBattlePass(_cupToAdd, /*totalSaved=*/true);
    if (_mainBattlePassPanel) _mainBattlePassPanel->SetActive(false);
    OnLoadFinish.Raise();
}

void BattlePass::LoadCupAndBattlePass(int cupCount) { LoadCupAndBattlePass(cupCount, false); }

void BattlePass::LoadCupAndBattlePass(int cupCount, bool totalSaved) {
    // Runs before the early return, so a count of zero still reaches the player's state while the
    // views are left alone. Load passes totalSaved as true because it has already handed the total
    // over.
    if (_playerBattlePass && !totalSaved) _playerBattlePass->AddCupCount(cupCount);
    if (cupCount < 1) return;
    int n = 0;
    TakeCups(cupCount, n);
    BattlePassItem* current = CurrentBattlePassItem();
    if (_battlePassView) {
        _battlePassView->SetActiveItem(current);
        _battlePassView->Fill();
    }
    if (_littleBattlePass) {
        _littleBattlePass->AddCup(current, n, true);
        _littleBattlePass->ActivateItemsLoad(PreviousLevelBattlePassItem());
        if (!_itemsToGet.empty()) _littleBattlePass->GoldPanelLoad(_itemsToGet.back());
    }
}

// Needs a built track. From an empty one, 35 cups fill items 0 to 2, stop inside item 3 and answer
// 3; exactly 30 also answer 3 and stop at item 3 with nothing in it.
int BattlePass::TakeCups(int cupCount, int& left) {
    int filled = 0;
    int n = cupCount;
    while (true) {
        BattlePassItem* item = CurrentBattlePassItem();
        n = item->AddCup(n, true);
        // The position cannot move past the endless item, so its remainder is dropped to end the
        // walk; otherwise the loop would feed the same item again.
        if (item->IsEndless()) n = 0;
        if (!item->IsFill()) break;
        OnActivateItem();
        ++filled;
        if (n == 0) break;
    }
    left = n;
    return filled;
}

// Runs both from TakeCups and from the strip's OnGetReward. Everything here concerns the item that
// has just filled, so _level moves last.
void BattlePass::OnActivateItem() {
    BattlePassItem* item = CurrentBattlePassItem();
    ItemView* view = item->View;
    if (_battlePassView) {
        _battlePassView->SetActiveItem(item);
        _battlePassView->Fill();
        _battlePassView->AddItemToGoldenPanel(view, _level);
    }
    if (view && !view->IsGeted) view->OpenRevard();
    if (_playerBattlePass) _playerBattlePass->SetLeague(item->_league);
    // An item that is already claimed still moves the position and sets the league, but does not
    // join the pending claims. This is how a load passes over old claims.
    if (view && !view->IsGeted) _itemsToGet.push_back(view);
    if (_level < kLastLevel) _level += 1;
}

void BattlePass::AddCoin(int cupValueToAdd) {
    engine::Debug::Log("AddCoin " + std::to_string(cupValueToAdd));
    _cupToAdd = cupValueToAdd;
    // Losses and zero gains have nothing to fly, so they are applied at once, as are gains when
    // there is no particle effect.
    if (cupValueToAdd <= 0 || !_cupParticles) {
        OnCupFlyFinish(false);
        return;
    }
    _cupFlightPending = true;
    _cupParticles->Shoot();
    _cupParticles->OnCoinFinishFly.Set(this, &BattlePass::OnCupFlyFinish);
}

void BattlePass::OnCupFlyFinish(bool isFastFill) {
    // Cleared first, so that a later Unsubscribe does not take the same cups again.
    _cupFlightPending = false;
    BattlePassItem* item = CurrentBattlePassItem();
    // A loss may only eat into the current item: with 5 cups in it, a change of -10 is ignored as
    // a whole. The sum is widened so that it cannot overflow.
    if (!item || static_cast<long long>(item->_cupInto) + _cupToAdd < 0) return;
    // Worked out before the strip takes the cups, since that can change the item and the position.
    // With CupStart 40, 15 cups in and 10 gained, the total is 65.
    const int total = SaturatingAdd(SaturatingAdd(item->CupStart, item->_cupInto), _cupToAdd);
    if (_littleBattlePass)
        _littleBattlePass->AddCup(item, _cupToAdd, isFastFill);
    else
        engine::Debug::LogError("Hero way: no strip to take the cups into the track");
    // Despite the method's name, the value passed is the new total and not the gain.
    if (_playerBattlePass) _playerBattlePass->AddCupCount(total);
}

void BattlePass::OnAnimationFinish() {
    if (!_battlePassView) return;
    _battlePassView->SetActiveItem(CurrentBattlePassItem());
    _battlePassView->Fill();
}

void BattlePass::OnItemClickBuy(ItemView* view) {
    if (_battlePassView) _battlePassView->RemoveItemFromGoldenPanel(view);
    StartCoroutine(RemoveItemView(view));
}

void BattlePass::OnFinalItemClick(ItemView* view) {
    EndlessBattlePassItem* endless = Endless();
    const int c = endless->CountToOpen;
    // The cups paid here and the reward granted after the next fixed step: one commit (the
    // routine below holds the batch until it has granted).
    engine::PlayerPrefsBatch claim;
    endless->_cupInto -= endless->_cupToOpen;
    // The count drops only when the cups left no longer cover it. With refills of 280 and a count
    // of 2, 700 cups become 420, which holds one refill, so the count becomes 1; 900 become 620,
    // which still holds two, so it stays.
    if (endless->_cupToOpen > 0 && endless->_cupInto / endless->_cupToOpen < c) endless->CountToOpen = c - 1;
    // The claim is the cup reduction, saved before the reward is handed out.
    const int total = (_playerBattlePass ? _playerBattlePass->CupCount : 0) - endless->_cupToOpen;
    if (_playerBattlePass) _playerBattlePass->SetCupCount(total);
    if (_battlePassView) {
        if (endless->CountToOpen > 0)
            _battlePassView->PlayerCupTextChange(endless->CupStart + endless->CupIntoToRender);
        else
            _battlePassView->SetFillbar(endless, total);
        _battlePassView->RemoveItemFromGoldenPanel(view);
    }
    StartCoroutine(RemoveItemView(view));
    if (_littleBattlePass) _littleBattlePass->SetProgressBarZeroValue(endless);
}

void BattlePass::OnLastItemBuyClick() {
    if (_itemsToGet.empty()) return;
    // The newest pending claim is taken first.
    ItemView* view = _itemsToGet.back();
    BattlePassItem* item = view->BattlePassItem();
    if (item && item->IsEndless()) {
        if (Endless()->CountToOpen <= 0) return;  // every refill is already claimed
        // Checked before OnFinalItemClick lowers the count: only the last remaining refill
        // releases the button.
        if (Endless()->CountToOpen == 1) view->UnclickItem();
        OnFinalItemClick(view);
        return;
    }
    if (view->IsGeted) return;  // its claim is on its way already
    view->DiactivateLootItem();
    OnItemClickBuy(view);
}

engine::IEnumerator BattlePass::RemoveItemView(ItemView* view) {
    engine::PlayerPrefsBatch claim;  // the claim and its reward reach the store together
    auto it = std::find(_itemsToGet.begin(), _itemsToGet.end(), view);
    if (it != _itemsToGet.end()) {
        // Removes a single entry, so an endless view queued for several refills keeps its others.
        // The strip is then pointed at the newest claim left, or at nothing.
        _itemsToGet.erase(it);
        co_yield engine::WaitForFixedUpdate{};
        if (_littleBattlePass)
            _littleBattlePass->SetItemToGet(_itemsToGet.empty() ? nullptr : _itemsToGet.back()->BattlePassRevardSO());
    }
    // A box reward claimed while another box is shown waits for it to close: the claim is never
    // saved for a box that did not open.
    while (IsBoxRewardWaiting(view)) co_yield nullptr;
    GrantClaim(view);
}

bool BattlePass::IsBoxRewardWaiting(ItemView* view) const {
    BattlePassItem* item = view ? view->BattlePassItem() : nullptr;
    const BattlePassRevardSO* revard = item ? item->_battlePassRevardSO : nullptr;
    if (!revard || (revard->RevardType != RevardType::LOOTBOX && revard->RevardType != RevardType::LOOTBOX_CLOTH))
        return false;
    // The reward panel's own container is preferred, as that panel opens the reward; the global
    // instance is the fallback.
    BoxContainer* boxes = _revardPanel && _revardPanel->_boxContainer ? _revardPanel->_boxContainer : BoxContainer::Instance;
    return boxes && boxes->IsBoxShown();
}

void BattlePass::GrantClaim(ItemView* view) {
    BattlePassItem* item = view ? view->BattlePassItem() : nullptr;
    if (!item) return;
    // The endless item skips this test because it can be claimed repeatedly and each claim was
    // already paid for in cups.
    if (!item->IsEndless()) {
        const auto& stored = Save::_BattlePass::SaveBattlePassStruct;
        if (stored && std::find(stored->OpenItemsIndex.begin(), stored->OpenItemsIndex.end(), item->Level) !=
                          stored->OpenItemsIndex.end()) {
            engine::Debug::LogWarning("Hero way: item " + std::to_string(item->Level) + " was claimed already");
            return;
        }
    }
    const BattlePassRevardSO* revard = item->_battlePassRevardSO;
    // The claim is not stored on this path: the card panel gets this object and the view, and
    // OnCardCliced is the method that stores it.
    if (revard && revard->IsCards() && _cardPanel) {
        _cardPanel->OpenCardPanel(this, view);
        return;
    }
    OnCardCliced(view);
    if (_revardPanel) _revardPanel->OpenRevardPanel(item);
}

void BattlePass::OnCardCliced(ItemView* view) {
    BattlePassItem* item = view ? view->BattlePassItem() : nullptr;
    // The endless item's level equals kLastLevel, so it is never written to the claim list, which
    // matches what Load accepts.
    if (item && item->Level < kLastLevel && _playerBattlePass) _playerBattlePass->BuyItemIndex(item->Level);
}

void BattlePass::OnPanelOpen() {
    if (Game::Analytics) Game::Analytics->HeroWayConversionEvent("hero_way_open");
    if (QNSDKManager* sdk = QNSDKManager::instance.Get()) sdk->ShowInterstitial("");
}

void BattlePass::OnPanelClose() {
    if (Game::Analytics) Game::Analytics->HeroWayConversionEvent("hero_way_close");
}

void BattlePass::Update() {
    // Developer keys: never in a player's build.
    if (!engine::Application::isDebugBuild) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) AddCoin(_cupAddTest);
    // A single lost cup exercises the path that skips the flight.
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) AddCoin(-1);
}

void BattlePass::OnEnable() {
    // Before the load this does nothing, and Load attaches the handlers itself. The flag keeps a
    // handler from being added twice.
    if (_isLoaded && !_isSubscribe) Subscribe();
}

void BattlePass::OnDisable() {
    if (_isLoaded) Unsubscribe();
}

void BattlePass::Subscribe() {
    if (_littleBattlePass) {
        _littleBattlePass->OnGetReward.Add(this, &BattlePass::OnActivateItem);
        _littleBattlePass->OnAnimationFinish.Add(this, &BattlePass::OnAnimationFinish);
    }
    for (auto& item : _battlePassItems) {
        if (!item->View) continue;
        // The endless item needs its own handler because its claim takes cups off the total, while
        // a regular claim only records an index.
        if (item->IsEndless())
            item->View->OnBuy.Add(this, &BattlePass::OnFinalItemClick);
        else
            item->View->OnBuy.Add(this, &BattlePass::OnItemClickBuy);
    }
    _isSubscribe = true;
}

void BattlePass::Unsubscribe() {
    if (_littleBattlePass) {
        _littleBattlePass->OnGetReward.Remove(this, &BattlePass::OnActivateItem);
        _littleBattlePass->OnAnimationFinish.Remove(this, &BattlePass::OnAnimationFinish);
    }
    for (auto& item : _battlePassItems) {
        if (!item->View) continue;
        item->View->OnBuy.Remove(this, &BattlePass::OnFinalItemClick);
        item->View->OnBuy.Remove(this, &BattlePass::OnItemClickBuy);
    }
    // Dropped before the pending cups are taken below, so a flight that lands later cannot add
    // them a second time.
    if (_cupParticles) _cupParticles->OnCoinFinishFly.Clear();
    // Cups still in flight when the menu hides (a quick start of the next match) are taken into
    // the track now: the next match's result is counted from the track, and must not count
    // from a total without them.
    if (_cupFlightPending) OnCupFlyFinish(true);
    _isSubscribe = false;
}

}  // namespace Tolvern
