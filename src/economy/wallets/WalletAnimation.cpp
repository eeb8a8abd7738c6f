/*
 * Plays a punch and a red flash on a wallet panel whenever one of the events in _playOn is raised.
 * Enabling subscribes to those events and disabling unsubscribes, so the list has to be filled
 * before the enable that should hear it. The scale punches run as tweens, while the flash is
 * handed to WaitCustom.
 */
#include "economy/wallets/WalletAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/tween/Tweens.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"

namespace Tolvern {

using engine::tween::Tweens;

void WalletAnimation::Awake() {
    if (!_valuetext) return;
    auto flash = std::make_unique<TextColorChange>(_valuetext);
    flash->SetFinalColor(engine::Color(1, 0, 0, 1));
    // _flash owns the animation; _textAnimatedData only points at it and is what PlayAnimation
    // uses.
    _flash = std::move(flash);
    _textAnimatedData = _flash.get();
}

void WalletAnimation::OnDestroy() {
    // WaitCustom was given a raw pointer, so it has to let go before _flash frees the object.
    if (_flash && WaitCustom::Instance) WaitCustom::Instance->Remove(_flash.get());
}

void WalletAnimation::OnEnable() {
    for (engine::Event<>* e : _playOn)
        if (e) e->Add(this, &WalletAnimation::PlayAnimation);
}

void WalletAnimation::OnDisable() {
    for (engine::Event<>* e : _playOn)
        if (e) e->Remove(this, &WalletAnimation::PlayAnimation);
}

void WalletAnimation::ResetScales() {
    for (engine::GameObject* o : {_panelAnimate, _imageObject})
        if (o) o->transform()->SetLocalScale({1, 1, 1});
    if (_valuetext) _valuetext->transform()->SetLocalScale({1, 1, 1});
}

void WalletAnimation::PlayAnimation() {
    engine::Transform* panel = _panelAnimate ? _panelAnimate->transform() : nullptr;
    // The panel's tween speaks for all three. A killed punch leaves its scale midway, so the
    // scales return to 1 before the new punch starts from them.
    if (panel && Tweens::IsTweening(panel)) {
        Tweens::Kill(panel);
        if (_imageObject) Tweens::Kill(_imageObject->transform());
        if (_valuetext) Tweens::Kill(_valuetext->transform());
        ResetScales();
    }
    const engine::Vector3 punch{1.2f, 1.2f, 1.2f};
    if (panel) Tweens::DOPunchScale(panel, punch, _scaleTime).OnComplete([this] { ResetScales(); });
    if (_imageObject) Tweens::DOPunchScale(_imageObject->transform(), punch, _scaleTime);
    if (_valuetext) Tweens::DOPunchScale(_valuetext->transform(), punch, _scaleTime);
    if (_textAnimatedData && WaitCustom::Instance) WaitCustom::Instance->Play(_textAnimatedData, 3);
}

void GemsWalletAnimation::Awake() {
    Instance = this;
    WalletAnimation::Awake();
}

void GemsWalletAnimation::OnDestroy() {
    // A newer instance may have taken the slot, which must then stay.
    if (Instance == this) Instance = nullptr;
    WalletAnimation::OnDestroy();
}

void MoneyWalletAnimation::Awake() {
    Instance = this;
    _scaleTime = 0.7f;
    WalletAnimation::Awake();
}

void MoneyWalletAnimation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    WalletAnimation::OnDestroy();
}

void TokenWalletAnimation::SetHealthView(engine::Event<>* onHeathCanNotUpgrade) {
    _playOn.assign(1, onHeathCanNotUpgrade);
}

void ClothWalletAnimation::SetRewardComponent(engine::Event<>* onCanNotBuy) {
    _playOn.assign(1, onCanNotBuy);
}

}  // namespace Tolvern
