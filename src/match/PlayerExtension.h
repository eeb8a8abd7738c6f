#pragma once
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class CameraShake;
class Character;
class CharactersController;
class Combo;
class ICharacter;
class ITower;
class KillInfoField;
class LevelTimer;
class RespawnField;

// What happens to the local player during a match, turned into feedback and into the player's
// respawn: shake, haptics, combo and analytics on a kill; on death the death count, a paused
// kill feed and a timed respawn screen (with an interstitial when there is time for one); the
// team's win or loss when teams are taken out; the player's name and flag on the bars. Every
// handler is reached through an event the scene binds.
class PlayerExtension : public engine::Behaviour {
public:
    // Below this many seconds left the dead player stays out until the match ends.
    static constexpr float kNoRespawnBelow = 6;
    // From this many seconds left a death may show an interstitial.
    static constexpr float kAdFrom = 9;
    static constexpr float kCountdown = 3;
    static constexpr float kAdCountdown = 10;
    static constexpr float kAdDelay = 10;
    static constexpr const char* kAdPlacement = "after_death";
    static constexpr const char* kCountryName = "Neverland";

    // --- scene values
    CharactersController* _charactersController = nullptr;
    CameraShake* _cameraShake = nullptr;
    Combo* _comboSystem = nullptr;
    KillInfoField* _killInfoField = nullptr;
    RespawnField* _respawnField = nullptr;
    LevelTimer* _levelTimer = nullptr;
    engine::SceneEvent<> _onPlayerTeamWin;
    engine::SceneEvent<> _onPlayerTeamLose;
    engine::SceneEvent<ICharacter*> _onPlayerRespawn;

    // The player's deaths this match: the roster puts it to 0 when it builds a match; read by
    // the analytics reports.
    static inline int PlayerDeathCount = 0;

    void OnPlayerMadeKill(Character* killer, Character* victim);
    // Only the player: bots are brought back by the respawner.
    void RespawnPlayer(ICharacter* victim);
    // The player left the match: no countdown runs on, the kill feed runs again.
    void OnPlayerRemoved();
    void OnTeamRemoved(::Tolvern::Team removedTeam);
    void OnPlayerFlagChanged();
    void OnPlayerNameChanged();
    void StartShot();
    void ShakeCamera_VibrateExplosion(ITower* tower);

private:
    engine::Task<> RespawnPlayerInTime();
    engine::Task<> TryShowAd();
    void SetPlayerInfo();
};

}  // namespace Tolvern
