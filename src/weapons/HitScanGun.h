#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "weapons/Weapon.h"

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

class SniperRifleBullet;

// What the three sniper rifles share: the one hit-scan bullet reused for every shot, the beam
// length, the pitch that eases toward its angle, and the cosmetic shot of a remotely shown gun.
// Each rifle is its own class on top, so a look-up by class tells them apart.
class HitScanGun : public Weapon {
public:
    // --- template values
    engine::SceneEvent<> _onShoot;  // every shot; the template binds the kick to it
    SniperRifleBullet* _bullet = nullptr;
    float _maxDistance = 20;
    float _paintDelay = 0;
    engine::Behaviour* _recoilAnimator = nullptr;  // enabled while the kick plays
    ::Tolvern::SoundHolder* _sounds = nullptr;

    float MaxDistance() const { return _maxDistance; }
    SniperRifleBullet* Bullet() const { return _bullet; }
    bool IsCosmeticShotRunning() const { return _shotAsync; }

    const char* MissingPart() const override {
        return !_bullet ? "bullet" : !_weaponRecharge ? "recharge" : nullptr;
    }
    // The pitch eases toward the angle.
    void SetYAngle(float angle) override;
    // A remote player's shot, for show, while the gun is on screen: the gun's own step pauses,
    // the kick plays, then the gun is put back.
    void StartShotFXAsync() override;

protected:
    // The shot's streak in the owner's colours (none without the scene's splash).
    void PlaySplash(engine::Vector3 at, engine::Vector3 direction, float distance, float width);
    // The streak along the whole beam from the barrel.
    void PlayMuzzleFlash() override;
    // The sniper shot, heard alike wherever the gun is.
    void PlayShotSound() override;
    bool RecoilPlaying() const;
    bool Recharged() const;
    // True while the cosmetic shot should go on; the kick by default.
    virtual bool CosmeticShotRunning() { return RecoilPlaying(); }

    bool _shotAsync = false;

private:
    engine::Task<> CosmeticShot();
};

}  // namespace Tolvern::Weapon
