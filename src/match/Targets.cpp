/*
 * Keeps the lists of targets current by following the add and remove events of towers, turrets,
 * move points, boxes and tokens. Start creates the instance, whose constructor subscribes to those
 * events, and from then on the lists change without further calls. Each level load also logs the
 * counts one frame later.
 */
#include "match/Targets.h"

#include "core/Async/Async.h"
#include "core/Vaults/VaultManager.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "match/LevelEvents.h"
#include "match/RBBoxToken.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameState.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"

namespace Tolvern {

// Never unsubscribed: the instance lives until the engine's reset, which drops the static
// events' subscribers with it. Power tokens share the boxes' list.
Targets::Targets() {
    VaultManager<Tower>::OnAdded.Add([this](Tower* t) { _towers.Add(t); });
    VaultManager<Tower>::OnRemoved.Add([this](Tower* t) { _towers.Remove(t); });
    VaultManager<Turret>::OnAdded.Add([this](Turret* t) { _turrets.Add(t); });
    VaultManager<Turret>::OnRemoved.Add([this](Turret* t) { _turrets.Remove(t); });
    MovePoint::OnAdded.Add([this](MovePoint* p) { _movePoints.Add(p); });
    MovePoint::OnRemoved.Add([this](MovePoint* p) { _movePoints.Remove(p); });
    RBBox::OnLootboxAdded.Add([this](RBBox* b) { _lootBoxes.Add(b); });
    RBBox::OnLootboxDestroyed.Add([this](RBBox* b) { _lootBoxes.Remove(b); });
    RBBoxToken::OnTokenAdded.Add([this](ITargetable* t) { _lootBoxes.Add(t); });
    RBBoxToken::OnTokenRemoved.Add([this](ITargetable* t) { _lootBoxes.Remove(t); });
    // The handler returns at once; the count runs on as a detached task.
    LevelEvents::OnLevelLoaded.Add([this] { LogCountsAfterFrame().Forget(); });
}

engine::Task<> Targets::LogCountsAfterFrame() {
    // The level's objects that register in their first frame are counted too.
    co_await Common::Async::WaitFrame();
    engine::Debug::Log(engine::Format("<color=lime><i>Towers {0}, Turrets {1}, MovePoints {2}, LootBoxes {3}</i></color>\t\n",
                                      _towers.Count(), _turrets.Count(), _movePoints.Count(), _lootBoxes.Count()));
}

Targets& Targets::_() {
    if (!_instance)
        throw engine::InvalidOperationException("Targets: the game has not started (engine::GameState::Start)");
    return *_instance;
}

void Targets::Register() {
    // GameState owns the object, so the reset only clears the pointer. Left set, it would pass the
    // null check in _() and hand out a destroyed instance.
    engine::GameState::AddReset([] { _instance = nullptr; });
}

void Targets::Start() {
    // The constructor is private, which rules out std::make_unique. Ownership moves to GameState
    // and _instance keeps a plain pointer.
    _instance = engine::GameState::Own(std::unique_ptr<Targets>(new Targets()));
}

void Targets::ClearAllTargets() {
    // Only the entries go; the subscriptions stay, so the same instance fills again as the next
    // level's objects register.
    _characters.Clear();
    _towers.Clear();
    _turrets.Clear();
    _movePoints.Clear();
    _lootBoxes.Clear();
    _tokens.Clear();
}

}  // namespace Tolvern
