#pragma once
// What the weapon preview shows: name, description, picture, lock, find-in place, which speed
// row applies, and the upgrade and equip effects.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace Tolvern {

class CustomUpgradeAnimation;
class DynamicTextEvent;
class GunInventaryButtonsGroup;
class GunSO;
class LootSO;
class SoundHolder;

class GunPreviewInfoPanelView : public engine::Behaviour {
public:
    // Out of line: the animations' types stay in the source.
    GunPreviewInfoPanelView();
    ~GunPreviewInfoPanelView() override;

    DynamicTextEvent* _name = nullptr;
    DynamicTextEvent* _description = nullptr;
    engine::Image* _image = nullptr;
    engine::Image* _shineImage = nullptr;
    engine::ParticleSystem* _upgradeParticle1 = nullptr;
    engine::ParticleSystem* _upgradeParticle2 = nullptr;
    engine::GameObject* _lockImage = nullptr;
    SoundHolder* _sounds = nullptr;  // not read
    GunInventaryButtonsGroup* _gunInventaryButtonsGroup = nullptr;
    DynamicTextEvent* _findInText = nullptr;
    engine::GameObject* _reloadStatsField = nullptr;
    engine::GameObject* _speedStatsField = nullptr;
    int _emmitCount = 10;

    void OnSelectLoot(LootSO* loot, GunSO* gun, bool isEquipedLoot, bool isCanUpgrade);
    void ChangeStatsFieldsActivness(GunSO* gun);
    void IsAvaliableInShop(LootSO* loot, GunSO* gun, bool isEquipedLoot, bool isCanUpgrade);
    void FindInPlace(GunSO* gun);
    void OnUpgrade(bool isCanUpgrade, int price, bool isAnimation);
    void OnEquipClicked();
    void OnWatchAdGetGun(LootSO* loot);

protected:
    void Awake() override;
    // Takes its animations out of the runner.
    void OnDestroy() override;

private:
    void ShowLock(LootSO* loot);

    std::unique_ptr<CustomUpgradeAnimation> _customUpgradeAnimation;
    std::unique_ptr<CustomUpgradeAnimation> _customEquipedAnimation;
    std::unique_ptr<CustomUpgradeAnimation> _customSelectAnimation;
};

}  // namespace Tolvern
