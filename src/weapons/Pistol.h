#pragma once
#include "core/Async/Countdowner.h"
#include "core/Async/State.h"
#include "engine/events/Event.h"
#include "weapons/IPourShooter.h"
#include "weapons/Weapon.h"

namespace engine {
class Behaviour;
}

namespace Tolvern {
class BaseSplashPool;
class MeshPourPaint;
class PaintMoveSystem;
class PaintPool;
}  // namespace Tolvern

namespace Tolvern::Weapon {

// The paint-stream gun: while fired it throws pooled paint units along a tube from its barrel;
// every unit reports its contacts back through IPourShooter.
class Pistol : public Weapon, public IPourShooter {
public:
    static constexpr float ShootFrequency = 0.03f;

    // --- template values
    ::Tolvern::BaseSplashPool* _splashPool = nullptr;
    ::Tolvern::PaintMoveSystem* _moveSystem = nullptr;
    ::Tolvern::PaintPool* _paintPool = nullptr;
    engine::Behaviour* _animator = nullptr;

    // --- state
    ::Tolvern::MeshPourPaint* _paintPour = nullptr;  // the tube made once from its template
    Common::State ShootState;

    // --- events
    engine::Event<> OnHitSomething;
    engine::Event<::Tolvern::PaintUnit*> OnSpawnPaintUnit;

    // The stream's move system; the player's mover switches its aiming flag.
    ::Tolvern::PaintMoveSystem* MoveSystem() const { return _moveSystem; }
    // The target of the last unit that hit while firing; cleared at each start of firing.
    ITargetable* LastHit() const { return _lastHit; }
    float ShootDelayLeft() const { return _shootDelay.CurrentTime01() * ShootFrequency; }

    // Weapon
    bool IsShooting() override { return ShootState.IsInState(); }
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

protected:
    void Awake() override;
    void DeactivateWeapon() override;
    // The pistol has no developer fire key.
    void LateUpdate() override {}

private:
    void StartShootStep();
    void StopShootStep();

    engine::Vector3 _previousShootPosition;
    Common::Countdowner _shootDelay{ShootFrequency};
    bool _isFirstShoot = false;
    bool _shotAsync = false;
    ITargetable* _lastHit = nullptr;
};

}  // namespace Tolvern::Weapon
