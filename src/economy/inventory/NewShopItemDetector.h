#pragma once
// The main menu's dot for a newly obtained loot whose card the player has not looked at yet.
#include <functional>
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
    // Subscribes the refresh to every slot's selection (set by the scene while the slots' own
    // callback is not reachable from here).
    std::vector<std::function<void(std::function<void()>)>> _slotSelectionHooks;

    void OnRefresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace Tolvern
