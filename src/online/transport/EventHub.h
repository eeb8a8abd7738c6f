#pragma once
// The scene's server events: every server message becomes one of these, raised in snapshot
// order. The scene binds the synchronisation components to them; the hub has no behaviour.
#include <any>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "online/transport/OnlineEvents.h"

namespace Tolvern::Online {

class EventHub : public engine::Behaviour {
public:
    EngineEventIPlayerWelcome OnHello;
    EngineEvent OnGameStarted;
    EngineEventString OnNetworkLatency;
    EngineEventIPlayerSpawn OnPlayerSpawn;
    EngineEventIPlayerPosition OnPlayerPosition;
    EngineEventUInt OnPlayerDespawn;
    EngineEventUInt OnPlayerDisconnect;
    EngineEventIPlayerStateChanged OnPlayerStateChanged;
    EngineEventIPlayerDamage OnPlayerDamage;
    EngineEventIPaintCircle OnPaintCircle;
    EngineEventIPaintLine OnPaintLine;
    EngineEventIProjectileSpawn OnProjectileSpawn;
    EngineEventITurretSync OnTurretSync;
    EngineEventITurretShot OnTurretShot;
    EngineEventITowerSync OnTowerSync;
    EngineEventLong OnClockSync;
    EngineEventLong OnTeamWon;
    EngineEventIPlatformSync OnPlatformSync;
    EngineEventArr __;

    // Does nothing; nothing raises or binds it.
    void Args(const std::vector<std::any>& args) {}
};

}  // namespace Tolvern::Online
