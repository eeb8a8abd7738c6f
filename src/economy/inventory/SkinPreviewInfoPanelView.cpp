/*
 * Runs the panel's reactions to the screen opening, a skin being selected and the equip button
 * being pressed. Awake builds the bounces and this object owns them, while the shared WaitCustom
 * runner is given raw pointers to play, so OnDestroy takes them out again. Selecting a skin sets
 * the button's state; pressing the button greys it until a later selection sets it anew.
 */
#include "economy/inventory/SkinPreviewInfoPanelView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/BounceAnimation.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/menus/MainMenuPlayerInfo.h"

namespace Tolvern {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kSkinBounceSpeed = 5.5f, kButtonBounceSpeed = 2.5f;
}  // namespace

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header just forward-declares.
SkinPreviewInfoPanelView::SkinPreviewInfoPanelView() = default;
SkinPreviewInfoPanelView::~SkinPreviewInfoPanelView() = default;

void SkinPreviewInfoPanelView::Awake() {
    // Without their targets the animations are not made (the runner ignores a null one).
    if (_image) {
        // Both bounces work on the same picture; the equip one has twice the amplitude, 0.1
        // against 0.05.
        _selectedSkinBounceAnimation = std::make_unique<CustomUpgradeAnimation>(_image->transform(), nullptr);
        _selectedSkinBounceAnimation->SetAmplitude(0.05f, 0);
        _equipedSkinBounceAnimation = std::make_unique<CustomUpgradeAnimation>(_image->transform(), nullptr);
        _equipedSkinBounceAnimation->SetAmplitude(0.1f, 0);
    }
    if (_equipButton) {
        _equipBounceAnimation = std::make_unique<BounceAnimation>(_equipButton->transform());
        _equipBounceAnimation->SetAmplitude(0.1f);
    }
}

void SkinPreviewInfoPanelView::OnDestroy() {
    // The runner must not pose an animation that is gone.
    if (WaitCustom* runner = WaitCustom::Instance) {
        runner->Remove(_selectedSkinBounceAnimation.get());
        runner->Remove(_equipedSkinBounceAnimation.get());
        runner->Remove(_equipBounceAnimation.get());
    }
}

void SkinPreviewInfoPanelView::OnShopOpen() {
    // If the picture or the canvas scaler is missing, nothing is made and a later opening tries
    // again.
    if (_adaptiveCharacterUIScaler || !_image || !_canvasScaler) return;
    _adaptiveCharacterUIScaler = std::make_unique<AdaptiveCharacterUIScaler>(_image, _canvasScaler);
    _adaptiveCharacterUIScaler->SetCharacterByScreenSize();
}

void SkinPreviewInfoPanelView::OnSelectLoot(bool isEquipedLoot, bool isOpened) {
    if (_findInText) _findInText->SetActive(!isOpened);
    if (_equipButton) {
        _equipButton->gameObject()->SetActive(isOpened);
        // An open skin that is already worn keeps its button visible but disabled, while a locked
        // skin hides it.
        _equipButton->interactable = !isEquipedLoot;
    }
    if (_buttonText) _buttonText->color = isEquipedLoot ? kGrey : engine::Color::white;
    if (WaitCustom* runner = WaitCustom::Instance) runner->Play(_selectedSkinBounceAnimation.get(), kSkinBounceSpeed);
}

void SkinPreviewInfoPanelView::OnEquipButtonClick() {
    if (_equipButton) _equipButton->interactable = false;
    if (_buttonText) _buttonText->color = kGrey;
    if (_mainCharacterParticle) _mainCharacterParticle->Play();
    if (WaitCustom* runner = WaitCustom::Instance) {
        runner->Play(_equipedSkinBounceAnimation.get(), kSkinBounceSpeed);
        runner->Play(_equipBounceAnimation.get(), kButtonBounceSpeed);
    }
}

}  // namespace Tolvern
