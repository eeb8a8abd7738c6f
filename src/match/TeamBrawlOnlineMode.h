#pragma once
// The online team brawl's shell: the online map synchronisation loads the level; this only
// announces the start, sends the player's info on connection and, when switched off, closes
// the transport, switches the match's screens off, unloads the level and returns to the menu.
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

namespace Online {
class IDisconnect;
class SendPlayerInfo;
}  // namespace Online

class CameraFollow;
class LevelController;
class LevelSettings;
class LevelTimer;
class PrepareController;
class SetUpPlayerTower;
class UIController;

class TeamBrawlOnlineMode : public engine::Behaviour {
public:
    // --- scene values
    Online::SendPlayerInfo* _playerInfo = nullptr;
    engine::SceneEvent<> _onStarted;
    engine::SceneEvent<> _onEnded;
    CameraFollow* _cameraFollow = nullptr;
    Online::IDisconnect* _connection = nullptr;
    PrepareController* _prepareController = nullptr;
    LevelController* _levelLoader = nullptr;
    LevelSettings* _levelSettings = nullptr;
    UIController* _uIController = nullptr;
    LevelTimer* _levelTimer = nullptr;
    SetUpPlayerTower* _setUpPlayerTower = nullptr;

    // Bound by the scene to the connection event.
    void OnConnect();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
