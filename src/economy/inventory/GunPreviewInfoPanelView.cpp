/*
 * Draws the selected weapon and plays its effects, holding no selection of its own: each call
 * brings the loot, the gun and the flags it needs. A selection sets the texts and picture, picks
 * the stat row, then updates buttons, lock and find-in text. Later calls for upgrade, equip and
 * reward touch just the parts they affect. The three animations all move the same picture and are
 * withdrawn from the runner in OnDestroy, before they are freed.
 */
#include "economy/inventory/GunPreviewInfoPanelView.h"

#include <string>

#include "economy/GunSO.h"
#include "economy/LootSO.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/OpenPlace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {

GunPreviewInfoPanelView::GunPreviewInfoPanelView() = default;
GunPreviewInfoPanelView::~GunPreviewInfoPanelView() = default;

namespace {
constexpr float kAnimationSpeed = 5.5f;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void GunPreviewInfoPanelView::OnDestroy() {
    if (WaitCustom* runner = WaitCustom::Instance) {
        runner->Remove(_customUpgradeAnimation.get());
        runner->Remove(_customEquipedAnimation.get());
        runner->Remove(_customSelectAnimation.get());
    }
}

void GunPreviewInfoPanelView::Awake() {
    // Without a picture none of the three animations is built and their pointers stay null.
    if (!_image) return;
    _customUpgradeAnimation = std::make_unique<CustomUpgradeAnimation>(_image->transform(), _shineImage);
    _customUpgradeAnimation->SetAmplitude(0.2f, 0.4f);
    _customEquipedAnimation = std::make_unique<CustomUpgradeAnimation>(_image->transform(), _shineImage);
    _customEquipedAnimation->SetAmplitude(0.2f, 0.25f);
    // Selection works on the picture alone: it gets no shine image, and its second amplitude is 0.
    _customSelectAnimation = std::make_unique<CustomUpgradeAnimation>(_image->transform(), nullptr);
    _customSelectAnimation->SetAmplitude(0.15f, 0);
}

void GunPreviewInfoPanelView::OnSelectLoot(LootSO* loot, GunSO* gun, bool isEquipedLoot, bool isCanUpgrade) {
    // With a null gun the previous name, description and picture stay, but the lock and buttons
    // below are still updated.
    if (gun) {
        if (_name) _name->SetTextAndFont(gun->LootName());
        // The description is given the same loot name as the title; no separate text is passed.
        if (_description) _description->SetTextAndFont(gun->LootName());
        if (_image) _image->sprite = gun->InfoSprite();
    }
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_customSelectAnimation.get(), kAnimationSpeed);
    ChangeStatsFieldsActivness(gun);
    IsAvaliableInShop(loot, gun, isEquipedLoot, isCanUpgrade);
}

// Shows one of the two rows and hides the other, so switching from a reload gun to a speed gun
// leaves no stale row. A null gun or another SpeedAction value leaves both as they were.
void GunPreviewInfoPanelView::ChangeStatsFieldsActivness(GunSO* gun) {
    if (!gun) return;
    if (gun->SpeedAction() == SpeedAction::Reload) {
        if (_reloadStatsField) _reloadStatsField->SetActive(true);
        if (_speedStatsField) _speedStatsField->SetActive(false);
    } else if (gun->SpeedAction() == SpeedAction::Speed) {
        if (_reloadStatsField) _reloadStatsField->SetActive(false);
        if (_speedStatsField) _speedStatsField->SetActive(true);
    }
}

void GunPreviewInfoPanelView::ShowLock(LootSO* loot) {
    // A missing loot counts as locked. The lock image and the grey tint follow the same flag, so
    // they change together.
    const bool open = loot && loot->IsOpen();
    if (_lockImage) _lockImage->SetActive(!open);
    if (_image) _image->color = open ? engine::Color::white : kGrey;
}

void GunPreviewInfoPanelView::IsAvaliableInShop(LootSO* loot, GunSO* gun, bool isEquipedLoot, bool isCanUpgrade) {
    const bool open = loot && loot->IsOpen();
    if (_gunInventaryButtonsGroup) _gunInventaryButtonsGroup->OnItemSelect(open, isEquipedLoot, isCanUpgrade, gun);
    ShowLock(loot);
    // Shown under exactly the condition that hides the button group. A locked "BLOBBER" shows this
    // text and no buttons; a locked ordinary gun shows buttons with equip greyed out and no text.
    if (_findInText) _findInText->gameObject()->SetActive(!open && IsHeroWayGun(gun));
    FindInPlace(gun);
}

void GunPreviewInfoPanelView::FindInPlace(GunSO* gun) {
    if (!_findInText) return;
    // The text is set even while hidden, so an ordinary gun gets the LootBox wording without it
    // being seen.
    const OpenPlace place = IsHeroWayGun(gun) ? OpenPlace::HeroWay : OpenPlace::LootBox;
    _findInText->SetTextAndFont(engine::Enum::ToString(place));
}

void GunPreviewInfoPanelView::OnUpgrade(bool isCanUpgrade, int price, bool isAnimation) {
    if (_gunInventaryButtonsGroup) _gunInventaryButtonsGroup->OnUpgrade(isCanUpgrade, price, isAnimation);
    // A plain refresh stops here, after the price and button are updated. So does an upgrade on a
    // view without a picture, which therefore emits no particles either.
    if (!isAnimation || !_customUpgradeAnimation) return;
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_customUpgradeAnimation.get(), kAnimationSpeed);
    if (_upgradeParticle1) _upgradeParticle1->Emit(_emmitCount);
    if (_upgradeParticle2) _upgradeParticle2->Emit(_emmitCount);
}

void GunPreviewInfoPanelView::OnEquipClicked() {
    if (_gunInventaryButtonsGroup) _gunInventaryButtonsGroup->OnEquip();
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_customEquipedAnimation.get(), kAnimationSpeed);
}

void GunPreviewInfoPanelView::OnWatchAdGetGun(LootSO* loot) {
    if (_gunInventaryButtonsGroup) _gunInventaryButtonsGroup->OnWatchAdGetGun(loot);
    // Called once the reward cards are in the loot, so the open state read here already counts
    // them.
    ShowLock(loot);
}

}  // namespace Tolvern
