#include "weapons/HitScanGun.h"

#include "core/Async/Async.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraViewport.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

void HitScanGun::SetYAngle(float angle) {
    if (_weaponRotator) _weaponRotator->LerpToRotation(angle);
}

bool HitScanGun::RecoilPlaying() const {
    return _recoilAnimator && _recoilAnimator->enabled();
}

bool HitScanGun::Recharged() const {
    return _weaponRecharge && _weaponRecharge->IsRecharged;
}

void HitScanGun::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    PlayMuzzleFlash();
    _onShoot.Invoke();
    CosmeticShot().Forget();
}

engine::Task<> HitScanGun::CosmeticShot() {
    engine::Handle<HitScanGun> self = this;
    while (self && CosmeticShotRunning()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

}  // namespace Tolvern::Weapon
