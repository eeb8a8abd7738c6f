/*
 * Implements what guns of every kind share: activation wiring, damage, disabling, torso angle and
 * visibility. Awake hooks the virtual activate and deactivate handlers to ActivatedState, so a
 * state change reaches the derived gun's own override. The asset, rotator and recharge are
 * optional here, and each use checks for null.
 */
#include "weapons/Weapon.h"

#include "economy/GunSO.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

Weapon::Weapon() = default;

void Weapon::Awake() {
    Transform = transform();
    ActivatedState.OnEnter.Add(this, &Weapon::ActivateWeapon);
    ActivatedState.OnExit.Add(this, &Weapon::DeactivateWeapon);
}

::Tolvern::WeaponType Weapon::Type() const {
    return Stats ? Stats->WeaponType() : ::Tolvern::WeaponType::Pistol;
}

void Weapon::SetStats(int weaponLevel) {
    // Overwrites the damage, so a bonus added earlier by IncreaseDamageByPercent is lost; set the
    // level first, then add bonuses.
    _damage = Stats ? Stats->CalculateDamage(weaponLevel) : 0;
}

void Weapon::IncreaseDamageByPercent(int percent) {
    const float d = Stats ? static_cast<float>(Stats->DefaultDamage) : 0;
    // The bonus is a share of the asset's default damage, not of the current damage, so repeated
    // bonuses add up without compounding: with a default of 40, two calls with 15 add 6 each. The
    // cast to float keeps 15 / 100 from becoming 0.
    const float bonus = static_cast<float>(percent) / 100 * d;
    // "{0} IncreaseDamage by {1}", built in the kept buffer.
    // Appended, not assigned: assigning the temporary would move it in and drop the buffer.
    _damageLine.clear();
    _damageLine += engine::Str(Type());
    _damageLine += " IncreaseDamage by ";
    _damageLine += engine::Str(bonus);
    engine::Debug::Log(_damageLine);
    _damage += bonus;
}

void Weapon::DisableWeapon() {
    if (_weaponRotator) _weaponRotator->DisableWeapon();
    OnDisableWeapon.Raise();
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void Weapon::LateUpdate() {
    if (!engine::Application::isDebugBuild) return;
    if (engine::Input::GetKey(engine::KeyCode::Z))
        StartShotFXAsync();
    else if (engine::Input::GetKeyUp(engine::KeyCode::Z))
        StopShotFXAsync();
}

void Weapon::SetTorsoAngle(float angle) {
    if (_weaponRotator) _weaponRotator->SetTorsoAngle(angle);
}

void Weapon::ShowGun() {
    transform()->SetLocalScale(engine::Vector3::one);
}

void Weapon::HideGun() {
    transform()->SetLocalScale(engine::Vector3::zero);
}

}  // namespace Tolvern::Weapon
