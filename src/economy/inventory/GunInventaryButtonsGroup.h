#pragma once
// The weapon preview's two buttons: equip, and upgrade with its coin price.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tolvern {

class BounceAnimation;
class GunSO;
class LootSO;
class SoundHolder;

class GunInventaryButtonsGroup : public engine::Behaviour {
public:
    // Out of line: the animations' types stay in the source.
    GunInventaryButtonsGroup();
    ~GunInventaryButtonsGroup() override;

    SoundHolder* _sounds = nullptr;
    engine::Button* _equipButton = nullptr;
    engine::Text* _equipText = nullptr;
    engine::Button* _upgradeButton = nullptr;
    engine::Text* _upgradeText = nullptr;
    engine::Text* _priceText = nullptr;
    char _brace = '"';

    void OnItemSelect(bool isItemAvaliable, bool isEquiped, bool isCanUpgrade, GunSO* gun);
    void SetEquipButtonactive(bool active);
    void SetUpgradeButtonActive(bool active);
    void OnUpgrade(bool isCanUpgrade, int price, bool isAnimation);
    std::string PriceName(float price, int index) const;
    void OnEquip();
    void OnWatchAdGetGun(LootSO* loot);

protected:
    void Awake() override;
    // Takes its animations out of the runner.
    void OnDestroy() override;

private:
    std::unique_ptr<BounceAnimation> _upgradeBounceAnimation;
    std::unique_ptr<BounceAnimation> _equipBounceAnimation;
};

// "AUTOMATIC RIFLE", "BLOBBER" and "GRENADE GUN": the guns the hero way gives.
bool IsHeroWayGun(const GunSO* gun);

}  // namespace Tolvern
