/*
 * Puts pooled turrets on the spawn points and announces their coming and going. The first enable
 * fills the pool, and each enable takes one turret per point found under _spawnPointsParent.
 * CreateTurret sets a turret up, lists it in Items() and raises OnAdded, while RemoveTurret hands
 * it back to the pool and raises OnRemoved.
 */
#include "match/TurretSpawner.h"

#include <vector>

#include "core/CustomExtentions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "match/ITower.h"
#include "match/TurretPoint.h"
#include "match/TurretTargetDetector.h"

namespace Tolvern {

namespace {
engine::Handle<TurretSpawner> s_current;
}

TurretSpawner* TurretSpawner::Current() {
    return s_current.Get();
}

void TurretSpawner::Awake() {
    // The latest spawner to wake replaces an earlier one.
    s_current = this;
}

void TurretSpawner::OnEnable() {
    // The pool is made once; a later enable only places turrets on the points again.
    if (!_poolMade) {
        _pool.GenerateItems([this](Turret* turret) { OnPoolObjectInstantiated(turret); }, transform());
        _poolMade = true;
    }
    if (_spawnPointsParent == nullptr) return;
    std::vector<TurretPoint*> points;
    CustomExtentions::FindObjects(_spawnPointsParent, points);
    for (TurretPoint* point : points) CreateTurret(point);
}

void TurretSpawner::OnPoolObjectInstantiated(Turret* turret) {
    // Set up once here, then kept inactive until CreateTurret places it.
    turret->Init();
    turret->gameObject()->SetActive(false);
}

Turret* TurretSpawner::CreateTurret(TurretPoint* point) {
    Turret* turret = _pool.RequestItem();
    if (turret == nullptr || point == nullptr) return nullptr;
    if (TurretTargetDetector* detector = turret->TargetDetector()) {
        // The detector gets the point's values before the turret is switched on, so a reused
        // turret doesn't start with those of its last point.
        detector->SetDetectDistance(point->ActivateDistance());
        detector->SetDetectDot(point->DetectDot());
    }
    turret->SetPosition(point->Position());
    turret->transform()->SetRotation(point->Rotation());
    turret->gameObject()->SetActive(true);
    Items().Add(turret);
    OnAdded.Raise(turret);
    // Lowering comes first to clear the state of an earlier use; a point with a team then raises
    // the turret again. OnAdded listeners run before both.
    turret->ForceDeactivate();
    if (point->Team() != ::Tolvern::Team::Neutral) turret->ForceActivate(point->Team());
    return turret;
}

void TurretSpawner::DeactivateTurretsOfTower(ITower* tower) {
    if (tower) DeactivateTeamTurrets(tower->Team());
}

void TurretSpawner::DeactivateTeamTurrets(::Tolvern::Team team) {
    for (Turret* turret : Items())
        if (turret->Team() == team) turret->DeactivateTurret();
}

void TurretSpawner::RemoveTurret(Turret* turret) {
    turret->gameObject()->SetActive(false);
    _pool.ReturnItem(turret);
    OnRemoved.Raise(turret);
}

void TurretSpawner::RemoveAllTurrets() {
    for (Turret* turret : Items()) RemoveTurret(turret);
    // Cleared after the loop, since erasing entries inside it would disturb the iteration.
    Items().Clear();
}

}  // namespace Tolvern
