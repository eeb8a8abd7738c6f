#pragma once
#include "core/Vaults/Vault2.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class ITargetable;
class MovePoint;

// The things of the current level that can be aimed at or walked to. One instance, made when
// the game starts (Game::Start) and owned by engine::GameState; emptied when a level unloads.
class Targets {
public:
    // The single instance; before the game has started it throws InvalidOperationException.
    static Targets& _();
    static void Register();
    static void Start();

    Vault2<ITargetable*>& Characters() { return _characters; }
    Vault2<ITargetable*>& Towers() { return _towers; }
    Vault2<ITargetable*>& Turrets() { return _turrets; }
    Vault2<MovePoint*>& MovePoints() { return _movePoints; }
    // Royal-battle boxes and power tokens share this list.
    Vault2<ITargetable*>& LootBoxes() { return _lootBoxes; }
    // Nothing adds to it: tokens are listed in LootBoxes.
    Vault2<ITargetable*>& Tokens() { return _tokens; }

    void ClearAllTargets();

private:
    // Subscribes the registrations of towers, turrets, roaming points and boxes.
    Targets();
    engine::Task<> LogCountsAfterFrame();
    Vault2<ITargetable*> _characters;
    Vault2<ITargetable*> _towers;
    Vault2<ITargetable*> _turrets;
    Vault2<MovePoint*> _movePoints;
    Vault2<ITargetable*> _lootBoxes;
    Vault2<ITargetable*> _tokens;

    static inline Targets* _instance = nullptr;
};

}  // namespace Tolvern
