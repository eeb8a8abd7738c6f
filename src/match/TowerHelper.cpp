/*
 * Watches the player's distance to enemy towers and, on a first approach, picks a tower to push,
 * tells the target provider which team to go for and teleports bots that are out of view. Update
 * drives this each frame through OnPlayerNearEnemyTower, while OnBotRespawn brings in bots that
 * come back during a push. The pushed tower, the timer and the enabled flag are shared by these
 * paths. SignBotsForHelp or the setters must supply the lists before EnableTowerHelper, which
 * counts the towers.
 */
#include "match/TowerHelper.h"

#include <algorithm>

#include "characters/Bot/Bot.h"
#include "characters/Player/Player.h"
#include "characters/TargetProvider.h"
#include "core/Ext.h"
#include "core/GameSettings.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "match/TowerTeleportPoint.h"
#include "ui/CamerasController.h"

namespace Tolvern {

namespace {

// Without a level camera no point counts as on screen, so bots are teleported wherever they stand
// and the first teleport point is taken.
bool OnScreen(engine::Vector3 point) {
    const engine::Camera* camera = CamerasController::GetLevelCamera();
    return camera != nullptr && Common::Ext::IsPointInViewport(camera, point);
}

void SetPushTeam(::Tolvern::Team team) {
    if (ITargetProvider* provider = TargetProvider::Current()) provider->SetPlayerPushTeam(team);
}

}  // namespace

engine::List<Tower*>* TowerHelper::Towers() const {
    // The raw list pointer dangles once its owner is destroyed, so the owner's handle is checked
    // on each access and callers must handle null.
    return _towersOwner.IsMissing() ? nullptr : _currentTowers;
}

const TowerHelper::TeleportMap* TowerHelper::TeleportPoints() const {
    return _teleportPointsOwner.IsMissing() ? nullptr : _currentTeleportPoints;
}

ITower* TowerHelper::CurrentPushTower() const { return _currentPushTower.Get(); }

void TowerHelper::SignBotsForHelp() {
    _currentPushTower = nullptr;
    TowerSpawner* spawner = TowerSpawner::Current();
    SetTowers(spawner ? &spawner->Items() : nullptr, spawner);
    _playerTeam = LevelController::CurrentPlayerTeam();
    Level* level = LevelController::CurrentLevel();
    SetTeleportPoints(level ? &level->TeleportPoints() : nullptr, level);
    auto& listed = Targets::_().Characters();
    for (int i = 0; i < listed.Count(); ++i)
        if (auto* bot = dynamic_cast<Bot*>(listed[i])) {
            // Removing first keeps one subscription per bot when this runs again for a later
            // level; a second one would teleport the bot twice per respawn.
            bot->OnRespawn().Remove(this, &TowerHelper::OnBotRespawn);
            bot->OnRespawn().Add(this, &TowerHelper::OnBotRespawn);
        }
}

void TowerHelper::EnableTowerHelper() {
    engine::List<Tower*>* towers = Towers();
    // Update scans no more towers than are counted here, so towers added later are left out until
    // the next call.
    _towerCount = towers ? towers->Count() : 0;
    _lastPushTime = 0;
    _isEnabled = GameSettings::Difficulty().TeammatesHelpPushTower;
}

// Resets the provider's push team alone; the pushed tower and the enabled flag stay, so
// OnHideLevel drops those itself.
void TowerHelper::Clear() {
    SetPushTeam(::Tolvern::Team::Neutral);
}

void TowerHelper::OnHideLevel() {
    Clear();
    _currentPushTower = nullptr;
    _isEnabled = false;
}

void TowerHelper::DisableTowerHalper() {
    _currentPushTower = nullptr;
    _isEnabled = false;
}

void TowerHelper::OnPlayerRespawn(ICharacter*) {
    if (_isEnabled) ResetPushTower();
}

void TowerHelper::TryRemoveCurrentPushTower(ITower* tower) {
    ITower* pushed = CurrentPushTower();
    // Teams are compared, not pointers, so a different tower of the pushed team ends the push too.
    if (pushed != nullptr && tower != nullptr && pushed->Team() == tower->Team()) ResetPushTower();
}

void TowerHelper::Update() {
    if (!_isEnabled) return;
    Character* player = _player.Get();
    engine::List<Tower*>* towers = Towers();
    if (player == nullptr || towers == nullptr) return;
    const engine::Vector3 at = player->GetTargetPosition();
    // The list may have shrunk since EnableTowerHelper; the smaller count keeps the index in
    // range.
    const int count = std::min(_towerCount, towers->Count());
    for (int i = 0; i < count; ++i) {
        Tower* tower = (*towers)[i];
        if (!tower || !tower->IsAlive() || tower->Team() == _playerTeam) continue;
        // The first match in list order wins, not the nearest tower, and one match per frame is
        // enough.
        if (engine::Vector3::Distance(tower->Position(), at) < _helpDistance) {
            OnPlayerNearEnemyTower(tower->Team());
            break;
        }
    }
    if (CurrentPushTower() != nullptr) {
        // This runs after the scan, which zeroes the timer while the player is near, so the sum
        // only grows towards kPushTimeout once no enemy tower is in range.
        _lastPushTime += engine::Time::deltaTime();
        if (_lastPushTime >= kPushTimeout) ResetPushTower();
    }
}

void TowerHelper::OnPlayerNearEnemyTower(::Tolvern::Team team) {
    _lastPushTime = 0;
    // The timer is already refreshed above; returning here for the same team is what limits
    // teleporting to one wave per push.
    if (ITower* pushed = CurrentPushTower(); pushed != nullptr && pushed->Team() == team) return;
    _currentPushTower = GetTowerOfTeam(team);
    TeleportTeammatesToTower(team);
}

Tower* TowerHelper::GetTowerOfTeam(::Tolvern::Team team) {
    if (engine::List<Tower*>* towers = Towers())
        for (Tower* tower : *towers)
            if (tower && tower->Team() == team) return tower;
    // OnPlayerNearEnemyTower passes a team just read from this same list, so reaching the throw
    // means a caller gave a team with no tower.
    throw engine::Exception("Cant find Tower of team: " + ::Tolvern::ToString(team));
}

void TowerHelper::TeleportTeammatesToTower(::Tolvern::Team team) {
    TowerTeleportPoint* point = GetTeleportPoint(team);
    // With no usable point the push team is not changed either.
    if (point == nullptr) return;
    SetPushTeam(team);
    Character* player = _player.Get();
    if (player == nullptr || !player->IsAlive() || _charactersController == nullptr) return;
    auto found = _charactersController->CurrentCharacters.find(_playerTeam);
    if (found == _charactersController->CurrentCharacters.end()) return;
    for (ICharacter* c : found->second) {
        auto* bot = c ? dynamic_cast<Bot*>(c) : nullptr;
        if (bot == nullptr) continue;
        if (!OnScreen(bot->transform()->position())) bot->TeleportToPosition(point->GetRandomPositionInRadius());
    }
}

// Returns the team's first point that is out of view, so bots don't appear before the player's
// eyes. Null means there is no map or every point is visible; a team missing from the map throws.
TowerTeleportPoint* TowerHelper::GetTeleportPoint(::Tolvern::Team team) {
    const TeleportMap* points = TeleportPoints();
    if (points == nullptr) return nullptr;
    auto found = points->find(team);
    if (found == points->end()) throw engine::Exception("No teleport points of team: " + ::Tolvern::ToString(team));
    for (TowerTeleportPoint* point : found->second)
        if (!OnScreen(point->Position())) return point;
    return nullptr;
}

void TowerHelper::OnBotRespawn(ICharacter* character) {
    ITower* pushed = CurrentPushTower();
    if (!_isEnabled || pushed == nullptr || character == nullptr || character->Team() != _playerTeam) return;
    Character* player = _player.Get();
    // The default help distance is 15 and this limit is 20, so with the player 18 away the timer
    // runs, yet respawning bots still join until it expires.
    if (player == nullptr ||
        engine::Vector3::Distance(player->transform()->position(), pushed->Position()) > kRespawnJoinDistance)
        return;
    auto* bot = dynamic_cast<Bot*>(character);
    if (bot == nullptr || OnScreen(bot->transform()->position())) return;
    if (TowerTeleportPoint* point = GetTeleportPoint(pushed->Team()))
        bot->TeleportToPosition(point->GetRandomPositionInRadius());
}

void TowerHelper::ResetPushTower() {
    _currentPushTower = nullptr;
    SetPushTeam(::Tolvern::Team::Neutral);
}

}  // namespace Tolvern
