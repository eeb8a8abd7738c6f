#pragma once
#include "core/Async/Countdowner.h"
#include "core/Async/State.h"
#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "paint/Stream/PaintPool.h"
#include "weapons/IPourShooter.h"
#include "weapons/Weapon.h"

namespace engine {
class Behaviour;
}

namespace Tolvern {
class MeshPourPaint;
class PaintMoveSystem;
namespace Pool {
class BaseSplashPool;
}
}  // namespace Tolvern

namespace Tolvern::Weapon {

// The paint-stream gun: while fired it throws pooled paint units along a tube from its barrel;
// every unit reports its contacts back through IPourShooter. The tube and the unit pool are
// made once, at Init, and live as long as the pistol.
class Pistol : public Weapon, public IPourShooter {
public:
    static constexpr float ShootFrequency = 0.03f;

    // --- template values
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;
    ::Tolvern::PaintMoveSystem* _moveSystem = nullptr;
    ::Tolvern::PaintPool _paintPool;
    engine::Behaviour* _animator = nullptr;
    engine::Template _paintPourTemplate;  // the tube
    engine::Template _paintUnitTemplate;

    // --- state
    Common::State ShootState;

    // --- events
    engine::Event<> OnHitSomething;
    engine::Event<::Tolvern::PaintUnit*> OnSpawnPaintUnit;

    // The stream's move system; the player's mover switches its aiming flag.
    ::Tolvern::PaintMoveSystem* MoveSystem() const { return _moveSystem; }
    // The tube made from the template; null before Init and once it is gone.
    ::Tolvern::MeshPourPaint* PaintPour() const { return _paintPour.Get(); }
    // The target of the last unit that hit while firing; cleared at each start of firing.
    ITargetable* LastHit() const { return _lastHit; }
    float ShootDelayLeft() const { return _shootDelay.CurrentTime01() * ShootFrequency; }

    // Weapon
    bool IsShooting() override { return ShootState.IsInState(); }
    // Once per gun: the tube, detached to the scene root and following the barrel, the unit
    // pool and the move system.
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { ShootState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2) override { StartAim(); }
    void OnStopDrag() override { StopAim(); }

    // IPourShooter
    bool IsFirstShoot() override;
    engine::Vector3 GetPreviousShootPosition() override { return _previousShootPosition; }
    void SetPreviousShootPosition(engine::Vector3 position) override { _previousShootPosition = position; }
    ::Tolvern::Team GetTeam() override { return OwnerTeam; }
    void PaintUnitCollided(::Tolvern::PaintUnit* unit, engine::Vector3 point, ITargetable* target,
                           bool removeOld) override;
    void ReturnPaintUnit(::Tolvern::PaintUnit* unit, bool removeFromList) override;

    // The unit factory of the pool: a unit under the tube, at the origin, owned by this gun.
    ::Tolvern::PaintUnit* PaintUnitFactory();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ActivateWeapon() override;
    void DeactivateWeapon() override;
    // The pistol has no developer fire key.
    void LateUpdate() override {}

private:
    void StartShootStep();
    void StopShootStep();
    void ThrowUnit();

    engine::Handle<::Tolvern::MeshPourPaint> _paintPour;
    engine::Vector3 _previousShootPosition;
    Common::Countdowner _shootDelay{ShootFrequency};
    bool _isFirstShoot = false;
    bool _shotAsync = false;
    bool _initDone = false;
    bool _fullListLogged = false;
    ITargetable* _lastHit = nullptr;
};

}  // namespace Tolvern::Weapon
