/*
 * Turns and sounds a hit-scan gun and runs its shot for show: StartShotFXAsync disables the gun
 * and sets off the effects, then CosmeticShot polls each frame until CosmeticShotRunning is false
 * and enables it again.
 */
#include "weapons/HitScanGun.h"

#include "core/Async/Async.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "weapons/SniperRiffleSplash.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

void HitScanGun::SetYAngle(float angle) {
    if (_weaponRotator) _weaponRotator->LerpToRotation(angle);
}

void HitScanGun::PlaySplash(engine::Vector3 at, engine::Vector3 direction, float distance, float width) {
    if (SniperRiffleSplash* splash = SniperRiffleSplash::Instance)
        splash->PlayShootSplash(OwnerTeam, at, direction, distance, width);
}

void HitScanGun::PlayMuzzleFlash() {
    if (_barrelTransform) PlaySplash(_barrelTransform->position(), _barrelTransform->right(), _maxDistance, 1);
}

void HitScanGun::PlayShotSound() {
    if (_sounds) _sounds->PlayPlayerSniperShootSound();
}

bool HitScanGun::RecoilPlaying() const {
    return _recoilAnimator && _recoilAnimator->enabled();
}

bool HitScanGun::Recharged() const {
    return _weaponRecharge && _weaponRecharge->IsRecharged;
}

void HitScanGun::StartShotFXAsync() {
    // A call during a running shot or off screen is dropped whole, sound and event included.
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    PlayMuzzleFlash();
    // Raised before the wait starts: if the kick were not yet playing, the default check would end
    // the wait at once.
    _onShoot.Invoke();
    CosmeticShot().Forget();
}

engine::Task<> HitScanGun::CosmeticShot() {
    // The handle turns empty if the gun is destroyed during the wait; its members are then left
    // alone.
    engine::Handle<HitScanGun> self = this;
    while (self && CosmeticShotRunning()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

}  // namespace Tolvern::Weapon
