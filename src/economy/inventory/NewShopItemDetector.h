#pragma once
// The main menu's dot for a newly obtained loot whose card the player has not looked at yet.
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

class LootContainer;
class SkinLootbox;
class ShopSlot;

class NewShopItemDetector : public engine::Behaviour {
public:
    std::vector<ShopSlot*> _shopSlots;
    std::vector<LootContainer*> _lootContainers;
    ::Tolvern::SkinLootbox* SkinLootbox = nullptr;
    engine::GameObject* _redDot = nullptr;
    engine::Text* _upgradeCount = nullptr;  // not read

    void OnRefresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace Tolvern
