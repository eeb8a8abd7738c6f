/*
 * Switches the menu's preview gun, records the type and moves the character's hands to the grips
 * of the preview that the container returns. The type is recorded on both paths, so PlayerWeapon
 * stays right even without a container.
 */
#include "characters/CharacterWeapon.h"

#include "characters/CharacterIK.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"

namespace Tolvern {

void CharacterWeapon::SetPlayerWeapon(::Tolvern::WeaponType type) {
    if (!_mainMenuWeaponContainer) {
        // A menu without its preview guns still records the choice.
        engine::Debug::LogError("CharacterWeapon: no preview weapon container on " + gameObject()->name(), this);
        _currentCharacterWeapon = type;
        return;
    }
    ::Tolvern::Weapon::PreviewWeapon* preview = _mainMenuWeaponContainer->EnableWeapon(type);
    _currentCharacterWeapon = type;
    // With no IK component or no returned preview, the hands keep their previous targets.
    if (_mainMenuCharacterIK && preview) _mainMenuCharacterIK->SetHandsIK(preview->Left(), preview->Right());
}

}  // namespace Tolvern
