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

bool OnScreen(engine::Vector3 point) {
    const engine::Camera* camera = CamerasController::GetLevelCamera();
    return camera != nullptr && Common::Ext::IsPointInViewport(camera, point);
}

void SetPushTeam(::Tolvern::Team team) {
    if (ITargetProvider* provider = TargetProvider::Current()) provider->SetPlayerPushTeam(team);
}

}  // namespace

void TowerHelper::SignBotsForHelp() {
    _currentPushTower = nullptr;
    TowerSpawner* spawner = TowerSpawner::Current();
    _currentTowers = spawner ? &spawner->Items() : nullptr;
    _playerTeam = LevelController::CurrentPlayerTeam();
    Level* level = LevelController::CurrentLevel();
    _currentTeleportPoints = level ? &level->TeleportPoints() : nullptr;
    auto& listed = Targets::_().Characters();
    for (int i = 0; i < listed.Count(); ++i)
        if (auto* bot = dynamic_cast<Bot*>(listed[i])) {
            bot->OnRespawn().Remove(this, &TowerHelper::OnBotRespawn);
            bot->OnRespawn().Add(this, &TowerHelper::OnBotRespawn);
        }
}

void TowerHelper::EnableTowerHelper() {
    _towerCount = _currentTowers ? _currentTowers->Count() : 0;
    _lastPushTime = 0;
    _isEnabled = GameSettings::Difficulty().TeammatesHelpPushTower;
}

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
    if (_currentPushTower != nullptr && tower != nullptr && _currentPushTower->Team() == tower->Team())
        ResetPushTower();
}

void TowerHelper::Update() {
    if (!_isEnabled || _player == nullptr || _currentTowers == nullptr) return;
    const engine::Vector3 at = _player->GetTargetPosition();
    const int count = std::min(_towerCount, _currentTowers->Count());
    for (int i = 0; i < count; ++i) {
        Tower* tower = (*_currentTowers)[i];
        if (!tower->IsAlive() || tower->Team() == _playerTeam) continue;
        if (engine::Vector3::Distance(tower->Position(), at) < _helpDistance) {
            OnPlayerNearEnemyTower(tower->Team());
            break;
        }
    }
    if (_currentPushTower != nullptr) {
        _lastPushTime += engine::Time::deltaTime();
        if (_lastPushTime >= kPushTimeout) ResetPushTower();
    }
}

void TowerHelper::OnPlayerNearEnemyTower(::Tolvern::Team team) {
    _lastPushTime = 0;
    if (_currentPushTower != nullptr && _currentPushTower->Team() == team) return;
    _currentPushTower = GetTowerOfTeam(team);
    TeleportTeammatesToTower(team);
}

ITower* TowerHelper::GetTowerOfTeam(::Tolvern::Team team) {
    if (_currentTowers)
        for (Tower* tower : *_currentTowers)
            if (tower->Team() == team) return tower;
    throw engine::Exception("Cant find Tower of team: " + ::Tolvern::ToString(team));
}

void TowerHelper::TeleportTeammatesToTower(::Tolvern::Team team) {
    TowerTeleportPoint* point = GetTeleportPoint(team);
    if (point == nullptr) return;
    SetPushTeam(team);
    if (_player == nullptr || !_player->IsAlive() || _charactersController == nullptr) return;
    auto found = _charactersController->CurrentCharacters.find(_playerTeam);
    if (found == _charactersController->CurrentCharacters.end()) return;
    for (ICharacter* c : found->second) {
        auto* bot = dynamic_cast<Bot*>(c);
        if (bot == nullptr) continue;
        if (!OnScreen(bot->transform()->position())) bot->TeleportToPosition(point->GetRandomPositionInRadius());
    }
}

TowerTeleportPoint* TowerHelper::GetTeleportPoint(::Tolvern::Team team) {
    if (_currentTeleportPoints == nullptr) return nullptr;
    auto found = _currentTeleportPoints->find(team);
    if (found == _currentTeleportPoints->end()) throw engine::Exception("No teleport points of team: " + ::Tolvern::ToString(team));
    for (TowerTeleportPoint* point : found->second)
        if (!OnScreen(point->Position())) return point;
    return nullptr;
}

void TowerHelper::OnBotRespawn(ICharacter* character) {
    if (!_isEnabled || _currentPushTower == nullptr || character == nullptr || character->Team() != _playerTeam) return;
    if (_player == nullptr ||
        engine::Vector3::Distance(_player->transform()->position(), _currentPushTower->Position()) > kRespawnJoinDistance)
        return;
    auto* bot = dynamic_cast<Bot*>(character);
    if (bot == nullptr || OnScreen(bot->transform()->position())) return;
    if (TowerTeleportPoint* point = GetTeleportPoint(_currentPushTower->Team()))
        bot->TeleportToPosition(point->GetRandomPositionInRadius());
}

void TowerHelper::ResetPushTower() {
    _currentPushTower = nullptr;
    SetPushTeam(::Tolvern::Team::Neutral);
}

}  // namespace Tolvern
