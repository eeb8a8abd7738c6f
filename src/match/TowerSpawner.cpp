/*
 * Hands out pooled towers and takes them back, raising OnAdded and OnRemoved for listeners. The
 * pool is filled in Awake, so its settings must be in place before then.
 */
#include "match/TowerSpawner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "match/SpawnPoint.h"

namespace Tolvern {

namespace {
// A handle and not a plain pointer, so it reads null after the spawner is destroyed.
engine::Handle<TowerSpawner> s_current;
}

TowerSpawner* TowerSpawner::Current() {
    return s_current.Get();
}

void TowerSpawner::Awake() {
    s_current = this;
    _pool.GenerateItems([this](Tower* tower) { OnPoolObjectInstantiated(tower); }, transform());
}

void TowerSpawner::OnPoolObjectInstantiated(Tower* tower) {
    tower->Init();
    tower->gameObject()->SetActive(false);
}

Tower* TowerSpawner::CreateTower(SpawnPoint* point) {
    Tower* tower = _pool.RequestItem();
    tower->gameObject()->SetActive(true);
    tower->SetPosition(point->Position());
    tower->SetRotation(point->Rotation());
    tower->ActivateTower(point->Team());
    Items().Add(tower);
    // Raised last, so listeners get a tower already placed and activated.
    OnAdded.Raise(tower);
    return tower;
}

void TowerSpawner::RemoveTower(Tower* tower) {
    tower->gameObject()->SetActive(false);
    _pool.ReturnItem(tower);
    OnRemoved.Raise(tower);
}

void TowerSpawner::RemoveAllTowers() {
    for (Tower* tower : Items()) RemoveTower(tower);
    Items().Clear();
}

}  // namespace Tolvern
