/*
 * Turns a short press into a visit to the shop. Pointer down arms a flag, a delayed call disarms
 * it after kTapSeconds, and pointer up acts only while the flag is still set.
 */
#include "ui/menus/ClickScript.h"

#include "core/MainMenuController.h"
#include "engine/scene/Handle.h"
#include "engine/ui/tween/Tweens.h"
#include "ui/SoundHolder.h"

namespace Tolvern {

void ClickScript::OnPointerDown(engine::PointerEventData&) {
    _isClick = true;
    // The delayed call can outlive this object, so it goes through a handle and checks it before
    // use.
    engine::Handle<ClickScript> self(this);
    engine::tween::Tweens::DelayedCall(kTapSeconds, [self] {
        if (ClickScript* c = self.Get()) c->_isClick = false;
    });
}

void ClickScript::OnPointerUp(engine::PointerEventData&) {
    if (_isClick) {
        if (_soundHolder) _soundHolder->PlayButtonSound();
        if (_mainMenuController) _mainMenuController->OpenShop();
        if (_openWeaponTab) _openWeaponTab();
    }
    _isClick = false;
}

}  // namespace Tolvern
