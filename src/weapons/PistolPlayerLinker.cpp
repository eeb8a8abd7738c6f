/*
 * Connects the player's pistol to its stream sound: contacts arrive by event while the component
 * is enabled, firing by a check each frame.
 */
#include "weapons/PistolPlayerLinker.h"

#include "weapons/Pistol.h"
#include "weapons/PistolSound.h"

namespace Tolvern::Weapon {

void PistolPlayerLinker::OnEnable() {
    Link();
    // A gun of another type gives null, and the sound stays unlinked.
    _pGun = dynamic_cast<Pistol*>(_gun);
    if (_pGun && _pistolSound) _pGun->OnHitSomething.Add(_pistolSound, &PistolSound::OnHitSomething);
}

void PistolPlayerLinker::OnDisable() {
    Unlink();
    if (_pGun && _pistolSound) _pGun->OnHitSomething.Remove(_pistolSound, &PistolSound::OnHitSomething);
}

void PistolPlayerLinker::Update() {
    if (_pGun && _pistolSound && _pGun->IsShooting()) _pistolSound->OnShoot();
}

}  // namespace Tolvern::Weapon
