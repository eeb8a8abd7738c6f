#pragma once
// Two placeholders of the slot lists' editing tools.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class ShopItem;

// Placeholder of the slot tools.
class SlotsManager : public engine::Behaviour {};

// An editing aid of the slot lists; it removes itself as soon as it is created.
class ShopSlotEditor : public engine::Behaviour {
public:
    ShopItem* _shopItem = nullptr;
    void* MoneyPurchase = nullptr;
    void* WinsPurchase = nullptr;
    void* RewardPurchase = nullptr;

protected:
    void Awake() override;
};

}  // namespace Tolvern
