#pragma once
// The older way of unlocking a skin slot: a purchase widget on the slot that unlocks it for
// coins, for a number of watched rewarded advertisements (counted per slot and saved), or once
// the player has won enough matches.
#include <functional>

#include "engine/collections/Dictionary.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Tolvern {

class Wallet;
class WinCounter;

class ShopPurchaseData : public engine::Behaviour {
public:
    Wallet* _wallet = nullptr;
    WinCounter* _winCounter = nullptr;
    bool _setMoneyCount = false;  // testing switch
    int _money = 0;
    int _winsCount = 0;

    void Init();
    bool TryPurchaseForMoney(int price);
    // An absent key is added with 0 (in memory only).
    int GetRewardWatched(int slotID);
    // Only a known key counts up; the whole table is then saved.
    void IncreaseRewardWathed(int slotID);
    int GetWinsCount() const;
    bool TryPurchaseForWins(int price) const { return GetWinsCount() >= price; }

private:
    engine::Dictionary<int, int> _rewardWatched;
};

class SlotPurchase : public engine::Behaviour {
public:
    virtual void SetPurchaseData(int itemID, int price, ShopPurchaseData* data, std::function<void()> onSlotPurchased);
    virtual void TryPurchase() = 0;

protected:
    std::function<void()> _onSlotPurchased;
    ShopPurchaseData* _purchaseData = nullptr;
    int _itemID = 0;
    int _price = 0;
};

class MoneySlotPurchase : public SlotPurchase {
public:
    engine::Text* _priceText = nullptr;
    void SetPurchaseData(int itemID, int price, ShopPurchaseData* data, std::function<void()> onSlotPurchased) override;
    void TryPurchase() override;
    // "<sprite index= 0>" and the price.
    void SetPrice(int price);
};

class RewardSlotPurchase : public SlotPurchase {
public:
    engine::Text* _rewardCountText = nullptr;
    void SetPurchaseData(int itemID, int price, ShopPurchaseData* data, std::function<void()> onSlotPurchased) override;
    void TryPurchase() override;
    // 1 left reads empty; N left reads N and "X".
    void SetRewardCount(int count);
    void RewardWatched(bool watched);
};

class WinSlotPurchase : public SlotPurchase {
public:
    engine::Text* _winsText = nullptr;
    void SetPurchaseData(int itemID, int price, ShopPurchaseData* data, std::function<void()> onSlotPurchased) override;
    // Wins are not spent.
    void TryPurchase() override;
    void SetWins(int wins, int price);

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
