#pragma once
// The badge on the main menu's inventory button: how many gun upgrades the coins and cards
// allow now (up to 9, then "!"), with a red dot while there is any.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

class LootContainer;
class Wallet;

class GunUpgradeView : public engine::Behaviour {
public:
    LootContainer* _lootContainer = nullptr;  // the weapon group's container
    engine::GameObject* _redDot = nullptr;
    engine::Text* _upgradeCount = nullptr;

    void Init() {
        Subscribe();
        Refresh();
    }
    void OnUpgradeEvent() { Refresh(); }
    // The count after the last refresh.
    int ShownCount() const { return _shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    // Follows the coin wallet of the moment once it exists.
    void Subscribe();
    int _shown = 0;
    engine::Handle<Wallet> _wallet;  // the wallet subscribed to
    engine::EventToken _walletToken{};
};

}  // namespace Tolvern
