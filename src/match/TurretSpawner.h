#pragma once
#include "core/Vaults/VaultManager.h"
#include "match/Turret.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class ITower;
class Level;
class TurretPoint;

// Makes a level's turrets from its pool at the turret points under its parent, when enabled.
// That is the only path that makes them: making them again from the level's point list would
// put two turrets on every point.
class TurretSpawner : public VaultManager<Turret> {
public:
    // The spawner created last; null once it is gone.
    static TurretSpawner* Current();

    engine::Transform* _spawnPointsParent = nullptr;  // scene value

    Turret* CreateTurret(TurretPoint* point);
    void DeactivateTurretsOfTower(ITower* tower);
    void DeactivateTeamTurrets(::Tolvern::Team team);
    // Back to the pool and announced; Items keeps it until RemoveAllTurrets.
    void RemoveTurret(Turret* turret);
    void RemoveAllTurrets();
    void Init() {}
    void OnTurretHit(engine::Vector3, ::Tolvern::Team) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnPoolObjectInstantiated(Turret* turret) override;

private:
    bool _poolMade = false;
};

}  // namespace Tolvern
