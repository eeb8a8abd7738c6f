/*
 * Reacts to the player's kills, deaths, removal and profile changes, and runs the wait between a
 * death and the respawn. RespawnPlayer deals with the death at once and starts
 * RespawnPlayerInTime, which pauses the kill feed, may start an ad beside the countdown, and
 * finally raises _onPlayerRespawn. OnPlayerRemoved can cut into that wait by resuming the feed and
 * telling the respawn field to finish early.
 */
#include "match/PlayerExtension.h"

#include "characters/Character.h"
#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Async/Async.h"
#include "core/Game.h"
#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "platform/ITolvernAD.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/GameTime.h"
#include "ui/CameraShake.h"
#include "ui/KillInfoField.h"
#include "ui/Combo.h"
#include "ui/RespawnField.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"

namespace Tolvern {

void PlayerExtension::OnPlayerMadeKill(Character*, Character*) {
    if (_cameraShake) _cameraShake->ShakeMedium();
    if (_comboSystem) _comboSystem->Kill();
    VibrationController::VibrateKillEnemy();
    if (Game::Analytics) Game::Analytics->PlayerKillEnemy();
}

// Victims other than the player are ignored, so the handler can be bound to a death event shared
// by all characters.
void PlayerExtension::RespawnPlayer(ICharacter* victim) {
    engine::Debug::Log("RespawnPlayer");
    auto* player = dynamic_cast<Player*>(victim);
    if (!player) return;
    PlayerDeathCount += 1;
    player->gameObject()->SetActive(false);
    if (_cameraShake) _cameraShake->ShakeSmall();
    if (_comboSystem) _comboSystem->ClearCombo();
    VibrationController::VibrateKillPlayer();
    if (Game::Analytics) Game::Analytics->PlayerDead();
    // Not awaited: the handler returns while the respawn goes on by itself.
    RespawnPlayerInTime().Forget();
}

engine::Task<> PlayerExtension::RespawnPlayerInTime() {
    // The component may be destroyed during a wait, so the handle is checked after each one before
    // a member is touched.
    engine::Handle<PlayerExtension> self(this);
    // Read once, at the death. The ad check below uses this value and not the time left after the
    // one-second wait: 30 seconds at death still count as 30 there. Without a timer it is 0.
    const float timeLeft = _levelTimer ? _levelTimer->GetTimeToEnd() : 0;
    if (timeLeft < kNoRespawnBelow) co_return;
    // Kills stop entering the feed while the player waits.
    if (_killInfoField) _killInfoField->PauseAdding();
    co_await Common::Async::WaitSeconds(1, this);
    if (!self) co_return;
    float countdown = kCountdown;
    if (timeLeft >= kAdFrom && Game::Ad && Game::Ad->IsInterstitialReady() && Saves::GameTime::IsConnectedToInternet) {
        // Runs alongside the countdown, which then takes its length from kAdCountdown.
        TryShowAd().Forget();
        countdown = kAdCountdown;
    }
    if (_respawnField) {
        co_await _respawnField->StartRespawnAsync(countdown);
        if (!self) co_return;
    }
    if (_killInfoField) _killInfoField->ResumeAdding();
    _onPlayerRespawn.Invoke(InputInit::Player.Get());
}

engine::Task<> PlayerExtension::TryShowAd() {
    engine::Handle<PlayerExtension> self(this);
    co_await Common::Async::WaitSeconds(kAdDelay, this);
    if (!self || !Game::Ad) co_return;
    // The callback may come after the field is gone, so it holds a handle and looks the field up
    // when it runs.
    engine::Handle<RespawnField> field(_respawnField);
    Game::Ad->ShowInterstitial(kAdPlacement, [field] {
        if (RespawnField* respawn = field.Get()) respawn->ForcePrematureRespawn();
    });
}

void PlayerExtension::OnPlayerRemoved() {
    engine::Debug::Log("OnPlayerRemoved");
    if (_comboSystem) _comboSystem->ClearCombo();
    // Undoes the pause of a respawn that may still be waiting.
    if (_killInfoField) _killInfoField->ResumeAdding();
    if (_respawnField) _respawnField->ForcePrematureRespawn();
    if (Player* player = InputInit::Player.Get())
        if (Weapon::Weapon* weapon = player->Weapon()) Weapon::WeaponInputSystem::RemoveHandler(weapon);
}

void PlayerExtension::OnTeamRemoved(::Tolvern::Team removedTeam) {
    Player* player = InputInit::Player.Get();
    // Without a player object the level's record of the player's team is used, so a loss is still
    // recognised.
    const ::Tolvern::Team playerTeam = player ? player->Team() : LevelController::CurrentPlayerTeam();
    if (removedTeam == playerTeam) {
        _onPlayerTeamLose.Invoke();
        return;
    }
    // Exactly one remaining entry means a win; 0 or 2 raise nothing.
    if (_charactersController && _charactersController->CurrentCharacters.size() == 1) _onPlayerTeamWin.Invoke();
}

void PlayerExtension::SetPlayerInfo() {
    if (Player* player = InputInit::Player.Get())
        player->SetPlayerInfo(GameSettings::Name(), GameSettings::FlagSprite(), kCountryName);
}

void PlayerExtension::OnPlayerFlagChanged() {
    SetPlayerInfo();
    Player* player = InputInit::Player.Get();
    if (!player) return;
    const ::Tolvern::Team team = player->Team();
    for (ITargetable* target : Targets::_().Characters().Items()) {
        // The player is left out because SetPlayerInfo has already given it the flag.
        auto* mate = dynamic_cast<Character*>(target);
        if (mate && mate != player && mate->Team() == team) mate->SetFlag(GameSettings::FlagSprite());
    }
}

void PlayerExtension::OnPlayerNameChanged() {
    SetPlayerInfo();
}

void PlayerExtension::StartShot() {
    if (Player* player = InputInit::Player.Get())
        if (Weapon::Weapon* weapon = player->Weapon()) weapon->StartAim();
}

void PlayerExtension::ShakeCamera_VibrateExplosion(ITower*) {
    if (_cameraShake) _cameraShake->ShakeHard();
    VibrationController::VibrateExplosion();
}

}  // namespace Tolvern
