/*
 * Three slot widgets share one ShopPurchaseData, which holds the wallet, the win counter and the
 * table of watched advertisements. SetPurchaseData gives a widget its item, price and callback and
 * fills its label; TryPurchase then checks the condition and runs the callback, which does the
 * actual unlocking. The meaning of the price depends on the widget: coins, a number of watched
 * videos, or a number of wins. Init has to run first, because it loads the saved counts that the
 * reward slots read.
 */
#include "economy/skinslots/SlotPurchase.h"

#include <algorithm>
#include <string>

#include "core/Bootstrap.h"
#include "core/Game.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WinCounter.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "platform/ITolvernAD.h"
#include "platform/QNSDKManager.h"
#include "saves/Save.h"

namespace Tolvern {

using Saves::Save;

void ShopPurchaseData::Init() {
    if (Bootstrap* boot = Bootstrap::Instance()) _winCounter = boot->WinCounter;
    // The saved balance goes in first, so the testing switch below can override it.
    if (_wallet) _wallet->SetMoneyAmount(Save::Shop::Money.Load());
    if (_setMoneyCount) {
        if (_wallet) _wallet->SetMoneyAmount(_money);
        if (_winCounter) _winCounter->SetWinsCount(_winsCount);
    }
    // Gives the reads below a value to work on when nothing has been loaded yet.
    if (!Save::Shop::Loaded) Save::Shop::Loaded.emplace();
    // Clearing first makes a repeated Init rebuild the table from the save instead of adding the
    // same slots again.
    _rewardWatched.Clear();
    for (const auto& [slot, watched] : Save::Shop::Loaded->RewardsWatched) _rewardWatched.Add(slot, watched);
}

// A balance equal to the price is enough: at a price of 500, 499 coins are refused and 500 leave
// 0.
bool ShopPurchaseData::TryPurchaseForMoney(int price) {
    if (!_wallet || _wallet->MoneyAmount() < price) return false;
    _wallet->GetMoney(price);
    return true;
}

// The entry added here is what lets IncreaseRewardWathed count this slot later.
int ShopPurchaseData::GetRewardWatched(int slotID) {
    int watched = 0;
    if (_rewardWatched.TryGetValue(slotID, watched)) return watched;
    _rewardWatched.Add(slotID, 0);
    return 0;
}

void ShopPurchaseData::IncreaseRewardWathed(int slotID) {
    int watched = 0;
    if (!_rewardWatched.TryGetValue(slotID, watched)) return;
    _rewardWatched.Set(slotID, watched + 1);
    Save::Shop::Rewards.Save(_rewardWatched);
}

int ShopPurchaseData::GetWinsCount() const {
    return _winCounter ? _winCounter->WinsCount() : 0;
}

void SlotPurchase::SetPurchaseData(int itemID, int price, ShopPurchaseData* data, std::function<void()> onSlotPurchased) {
    _itemID = itemID;
    _price = price;
    _purchaseData = data;
    _onSlotPurchased = std::move(onSlotPurchased);
}

void MoneySlotPurchase::SetPurchaseData(int itemID, int price, ShopPurchaseData* data,
                                        std::function<void()> onSlotPurchased) {
    SlotPurchase::SetPurchaseData(itemID, price, data, std::move(onSlotPurchased));
    SetPrice(price);
}

void MoneySlotPurchase::SetPrice(int price) {
    if (_priceText) _priceText->SetText("<sprite index= 0>" + std::to_string(price));
}

void MoneySlotPurchase::TryPurchase() {
    // The coins are taken before the callback runs, so the callback must not charge again.
    if (_purchaseData && _purchaseData->TryPurchaseForMoney(_price) && _onSlotPurchased) _onSlotPurchased();
}

void RewardSlotPurchase::SetPurchaseData(int itemID, int price, ShopPurchaseData* data,
                                         std::function<void()> onSlotPurchased) {
    SlotPurchase::SetPurchaseData(itemID, price, data, std::move(onSlotPurchased));
    // Reading the count also registers the slot in the table. With a price of 3 and 1 video
    // already watched, the label starts at 2X.
    SetRewardCount(price - (data ? data->GetRewardWatched(itemID) : 0));
}

void RewardSlotPurchase::SetRewardCount(int count) {
    if (_rewardCountText) _rewardCountText->SetText(count == 1 ? std::string() : std::to_string(count) + "X");
}

// The count is raised and saved before it is read back. With a price of 3, the first two videos
// only update the label, and the third runs the callback and leaves the label alone.
void RewardSlotPurchase::RewardWatched(bool watched) {
    if (!watched || !_purchaseData) return;
    _purchaseData->IncreaseRewardWathed(_itemID);
    const int n = _purchaseData->GetRewardWatched(_itemID);
    if (n < _price)
        SetRewardCount(_price - n);
    else if (_onSlotPurchased)
        _onSlotPurchased();
}

void RewardSlotPurchase::TryPurchase() {
    if (!Game::Ad || !Game::Ad->IsRewardReady()) return;
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!shell) return;
    // The video ends later, and the widget may be gone by then. The handle then gives null and the
    // result is dropped, where a captured pointer would dangle.
    engine::Handle<RewardSlotPurchase> self(this);
    shell->ShowReward(
        "on_buy_skin",
        [self] {
            if (RewardSlotPurchase* s = self.Get()) s->RewardWatched(true);
        },
        [] { engine::Debug::Log("用户取消了激励"); });
}

void WinSlotPurchase::SetPurchaseData(int itemID, int price, ShopPurchaseData* data,
                                      std::function<void()> onSlotPurchased) {
    SlotPurchase::SetPurchaseData(itemID, price, data, std::move(onSlotPurchased));
    engine::Debug::Log(std::string("WinSlotPurchase: purchase data ") + (data ? data->gameObject()->name() : "none"));
    SetWins(data ? data->GetWinsCount() : 0, price);
}

// Wins can change while the slot is hidden, so the label is refreshed each time it is shown.
// Before SetPurchaseData there is no data and nothing happens.
void WinSlotPurchase::OnEnable() {
    if (_purchaseData) SetWins(_purchaseData->GetWinsCount(), _price);
}

// Wins above the price are capped in the label only: 7 wins at a price of 5 read 5/5.
void WinSlotPurchase::SetWins(int wins, int price) {
    if (_winsText)
        _winsText->SetText(std::to_string(std::min(wins, price)) + "/" + std::to_string(price) + " Wins");
}

void WinSlotPurchase::TryPurchase() {
    if (_purchaseData && _purchaseData->TryPurchaseForWins(_price) && _onSlotPurchased) _onSlotPurchased();
}

}  // namespace Tolvern
