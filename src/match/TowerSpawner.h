#pragma once
#include "core/Vaults/VaultManager.h"
#include "match/Tower.h"

namespace Tolvern {

class SpawnPoint;

// Makes the towers of a level from its pool at the level's tower places.
class TowerSpawner : public VaultManager<Tower> {
public:
    // The spawner created last; null once it is gone.
    static TowerSpawner* Current();

    // A pooled tower placed and activated for the point's team, then announced.
    Tower* CreateTower(SpawnPoint* point);
    // Back to the pool and announced; Items keeps it until RemoveAllTowers.
    void RemoveTower(Tower* tower);
    void RemoveAllTowers();

protected:
    void Awake() override;
    void OnPoolObjectInstantiated(Tower* tower) override;
};

}  // namespace Tolvern
