/*
 * Turns the state of the selected weapon into the look of two buttons: whether each one takes
 * clicks, grey or white labels, the price text, and a bounce and sound after a press. OnItemSelect
 * sets both buttons for a new selection, then OnUpgrade and OnEquip adjust one of them after an
 * action. Whether the player can pay is decided by the caller and arrives as a flag. Awake builds
 * the animations the runner plays by raw pointer, so OnDestroy must withdraw them before their
 * owners free them.
 */
#include "economy/inventory/GunInventaryButtonsGroup.h"

#include <cmath>
#include <string>

#include "economy/GunSO.h"
#include "economy/LootSO.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/BounceAnimation.h"
#include "ui/WaitCustom.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

GunInventaryButtonsGroup::GunInventaryButtonsGroup() = default;
GunInventaryButtonsGroup::~GunInventaryButtonsGroup() = default;

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Colour(engine::Text* label, bool active) {
    if (label) label->color = active ? engine::Color::white : kGrey;
}
std::string Flag(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// Compares the loot name exactly, so renaming one of these guns moves it to the ordinary rules,
// both here and in the preview's find-in text. A null gun counts as ordinary.
bool IsHeroWayGun(const GunSO* gun) {
    if (!gun) return false;
    const std::string name = gun->LootName();
    return name == "AUTOMATIC RIFLE" || name == "BLOBBER" || name == "GRENADE GUN";
}

void GunInventaryButtonsGroup::OnDestroy() {
    if (WaitCustom* runner = WaitCustom::Instance) {
        runner->Remove(_upgradeBounceAnimation.get());
        runner->Remove(_equipBounceAnimation.get());
    }
}

void GunInventaryButtonsGroup::Awake() {
    if (_upgradeButton)
        _upgradeBounceAnimation = std::make_unique<BounceAnimation>(_upgradeButton->transform());
    if (_upgradeBounceAnimation) _upgradeBounceAnimation->SetAmplitude(0.1f);
    if (_equipButton) _equipBounceAnimation = std::make_unique<BounceAnimation>(_equipButton->transform());
    if (_equipBounceAnimation) _equipBounceAnimation->SetAmplitude(0.1f);
}

void GunInventaryButtonsGroup::OnItemSelect(bool isItemAvaliable, bool isEquiped, bool isCanUpgrade, GunSO* gun) {
    engine::Debug::Log("枪械，isItemAvaliable:" + Flag(isItemAvaliable) + ",isEquiped:" + Flag(isEquiped) +
                       ",isCanUpgrade:" + Flag(isCanUpgrade));
    bool equipActive = false;
    if (IsHeroWayGun(gun)) {
        // A locked hero way gun hides the whole group, while a locked ordinary gun keeps it
        // visible with equip greyed out. The early return leaves the button states untouched,
        // which does not show because the group is hidden.
        gameObject()->SetActive(isItemAvaliable);
        if (!isItemAvaliable) return;
        equipActive = !isEquiped;
    } else {
        gameObject()->SetActive(true);
        equipActive = isItemAvaliable && !isEquiped;
    }
    SetEquipButtonactive(equipActive);
    SetUpgradeButtonActive(isCanUpgrade);
}

void GunInventaryButtonsGroup::SetEquipButtonactive(bool active) {
    if (_equipButton) _equipButton->interactable = active;
    Colour(_equipText, active);
}

void GunInventaryButtonsGroup::SetUpgradeButtonActive(bool active) {
    if (_upgradeButton) _upgradeButton->interactable = active;
    Colour(_upgradeText, active);
    Colour(_priceText, active);
}

std::string GunInventaryButtonsGroup::PriceName(float price, int index) const {
    // Made a string because adding a bare char to a literal would move the pointer instead of
    // joining text. With the default brace, price 250 and index 0 give <sprite="coin_atlas"
    // index=0>250.
    const std::string brace(1, _brace);
    // Prices are whole coins: written without a fraction.
    return "<sprite=" + brace + "coin_atlas" + brace + " index=" + std::to_string(index) + ">" +
           std::to_string(static_cast<long long>(std::llround(price)));
}

// Also runs as a plain refresh: with isAnimation false it updates the button and price but skips
// the bounce and sound. Sprite index 0 goes with a possible upgrade, 1 with an impossible one.
void GunInventaryButtonsGroup::OnUpgrade(bool isCanUpgrade, int price, bool isAnimation) {
    SetUpgradeButtonActive(isCanUpgrade);
    if (_priceText) _priceText->SetText(PriceName(static_cast<float>(price), isCanUpgrade ? 0 : 1));
    if (!isAnimation) return;
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_upgradeBounceAnimation.get(), 2.5f);
    if (_sounds) _sounds->PlayPurchaseSound();
}

void GunInventaryButtonsGroup::OnEquip() {
    // The gun is now the equipped one, so a second press is blocked until a later call turns the
    // button on again.
    SetEquipButtonactive(false);
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_equipBounceAnimation.get(), 2.5f);
    if (_sounds) _sounds->PlaySlotSound();
}

void GunInventaryButtonsGroup::OnWatchAdGetGun(LootSO* loot) {
    if (_equipButton && !_equipButton->interactable && loot && loot->IsOpen()) SetEquipButtonactive(true);
}

}  // namespace Tolvern
