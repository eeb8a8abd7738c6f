/*
 * Fires a stream of pooled paint units. ShootState decides whether the gun is firing, Update paces
 * the throws while it is, and ThrowUnit takes a unit from the pool, launches it and enters it in
 * the tube's list. Contacts come back through PaintUnitCollided and finished units through
 * ReturnPaintUnit. Init has to make the tube before a unit can be thrown; later uses fetch it
 * through PaintPour() and check it for null, since it can be gone.
 */
#include "weapons/Pistol.h"

#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"

namespace Tolvern::Weapon {

void Pistol::Awake() {
    Weapon::Awake();
    // Aiming and dragging only switch ShootState; these hooks do the work of starting and
    // stopping, so a drag that repeats during firing does not start the stream again.
    ShootState.OnEnter.Add(this, &Pistol::StartShootStep);
    ShootState.OnExit.Add(this, &Pistol::StopShootStep);
}

void Pistol::Init() {
    if (_initDone) return;
    // Set before the tube is made, so a template without MeshPourPaint is reported once and not
    // tried again by later calls.
    _initDone = true;
    Weapon::Init();
    engine::GameObject* tube = _paintPourTemplate ? engine::Instantiate(_paintPourTemplate) : nullptr;
    ::Tolvern::MeshPourPaint* pour = tube ? tube->GetComponent<::Tolvern::MeshPourPaint>() : nullptr;
    if (!pour) {
        engine::Debug::LogError("Pistol " + gameObject()->name() + ": its tube template has no MeshPourPaint");
        return;
    }
    // Must come before the pool is given its factory, because PaintUnitFactory parents each unit
    // to PaintPour().
    _paintPour = pour;
    tube->transform()->SetParent(nullptr);
    pour->SetBaseTransform(FireOrigin());
    pour->PaintMoveSystem = _moveSystem;
    _paintPool.GeneratePaint([this] { return PaintUnitFactory(); });
    if (_moveSystem) _moveSystem->Init(pour->UnitsList(), pour, FireOrigin());
}

::Tolvern::PaintUnit* Pistol::PaintUnitFactory() {
    ::Tolvern::MeshPourPaint* pour = PaintPour();
    engine::GameObject* go = engine::Instantiate(_paintUnitTemplate, pour ? pour->transform() : nullptr);
    ::Tolvern::PaintUnit* unit = go ? go->GetComponent<::Tolvern::PaintUnit>() : nullptr;
    if (!unit) return nullptr;
    if (unit->PaintUnitMover()) unit->PaintUnitMover()->SetPosition(engine::Vector3::zero);
    unit->SetPourShooter(this);
    return unit;
}

void Pistol::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    _shootDelay.Reset(ShootFrequency);
    _onTeamSet.Invoke(team);
    if (::Tolvern::MeshPourPaint* pour = PaintPour()) pour->SetColors(team);
}

void Pistol::StartAim() {
    if (IsActivated()) ShootState.TryEnterState();
}

void Pistol::ActivateWeapon() {
    if (::Tolvern::MeshPourPaint* pour = PaintPour()) pour->gameObject()->SetActive(true);
}

void Pistol::DeactivateWeapon() {
    _shotAsync = false;
    // Firing ends before the tube is hidden and its list emptied, so the stop event goes out
    // first.
    ShootState.TryExitState();
    if (::Tolvern::MeshPourPaint* pour = PaintPour()) {
        pour->gameObject()->SetActive(false);
        pour->UnitsList()->RemoveAll();
        pour->ClearMesh();
    }
    Weapon::DeactivateWeapon();
}

void Pistol::OnDestroy() {
    // The tube and its units belong to this gun; they go with it.
    if (::Tolvern::MeshPourPaint* pour = PaintPour()) {
        pour->UnitsList()->RemoveAll();
        engine::Object::Destroy(pour->gameObject());
    }
}

// Reading the flag clears it: only the first call after StartShootStep gets true, so a new burst's
// first platform hit is not joined to where the last burst ended.
bool Pistol::IsFirstShoot() {
    const bool first = _isFirstShoot;
    _isFirstShoot = false;
    return first;
}

void Pistol::StartShootStep() {
    if (_animator != nullptr) _animator->SetEnabled(true);
    _lastHit = nullptr;
    _isFirstShoot = true;
    if (_moveSystem) _moveSystem->ResetAming();
    OnStartShoot.Raise();
}

void Pistol::StopShootStep() {
    if (_animator != nullptr) _animator->SetEnabled(false);
    OnStopShoot.Raise();
}

void Pistol::Update() {
    if (!IsShooting()) return;
    // At most one unit leaves per frame, so below about 33 frames a second the stream thins out
    // instead of catching up.
    if (_shootDelay.Countdown()) ThrowUnit();
}

void Pistol::ThrowUnit() {
    ::Tolvern::MeshPourPaint* pour = PaintPour();
    engine::Transform* barrel = FireOrigin();
    if (!pour || !barrel) return;
    ::Tolvern::IUnitsList* list = pour->UnitsList();
    // The list has 50 places: the oldest unit goes back the normal way to make room.
    if (list->Count() >= ::Tolvern::UnitsListOld::kCapacity) {
        if (!_fullListLogged) {
            _fullListLogged = true;
            engine::Debug::LogWarning("Pistol " + gameObject()->name() +
                                      ": 50 paint units alive, the oldest is returned early");
        }
        // With 50 units listed this is index 49; it has to go before the new unit is added below.
        list->GetUnit(list->Count() - 1)->ReturnPantUnit();
    }
    ::Tolvern::PaintUnit* unit = _paintPool.RequestPaint(barrel->position());
    if (!unit) return;
    unit->SetDamage(_damage);
    // The stream leaves along the barrel's up axis, not its forward axis.
    if (unit->PaintUnitMover()) unit->PaintUnitMover()->ThrowPaint(barrel->up());
    list->AddUnit(unit);
    // Raised last, so listeners get a unit that already has its damage, is moving and is in the
    // list.
    OnSpawnPaintUnit.Raise(unit);
}

void Pistol::PaintUnitCollided(::Tolvern::PaintUnit* unit, engine::Vector3 point, ITargetable* target, bool removeOld) {
    // Comes before the firing check, so a unit that lands after the trigger is released is still
    // announced, but makes no splash and does not change LastHit.
    OnHitSomething.Raise();
    if (!IsShooting()) return;
    if (removeOld && unit)
        if (::Tolvern::MeshPourPaint* pour = PaintPour()) pour->UnitsList()->RemoveUnitAndHighest(unit);
    if (_splashPool) _splashPool->PlaySplash(point, OwnerTeam);
    _lastHit = target;
}

void Pistol::ReturnPaintUnit(::Tolvern::PaintUnit* unit, bool) {
    if (!unit) return;
    // Off the list first, so the tube does not keep a unit that the pool may hand out again. The
    // bool is not read: the unit leaves the list either way.
    if (::Tolvern::MeshPourPaint* pour = PaintPour()) pour->UnitsList()->RemoveUnit(unit);
    _paintPool.ReturnPaint(unit);
}

}  // namespace Tolvern::Weapon
