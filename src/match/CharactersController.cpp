/*
 * Builds a match's roster from a level's spawn points, switches its characters on when play starts
 * and takes them out again. CreateCharacters gives each team an array of slots and fills each from
 * SpawnCharacter, which sets up the scene's player or draws a bot from the pool. Activation and
 * removal walk the shared target registry rather than CurrentCharacters, so they reach characters
 * registered elsewhere and pass over unregistered ones. The registry and the arrays are therefore
 * kept apart: removing a character unlists it but leaves its pointer in its slot until the team or
 * the whole roster is destroyed.
 */
#include "match/CharactersController.h"

#include <vector>

#include "characters/CharcterStatsManager.h"
#include "characters/Character.h"
#include "characters/ICharacter.h"
#include "characters/ICharacterStats.h"
#include "characters/ITargetable.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/PlayerWinRank.h"
#include "core/Colors/FlagHolder.h"
#include "core/GameSettings.h"
#include "core/Pools/BasePoolMono.h"
#include "engine/log/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "match/GameModeLoader.h"
#include "match/ITower.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/PlayerExtension.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

namespace {
// The registry keeps targets; the roster's characters are the ones that are also characters.
std::vector<ICharacter*> RegisteredCharacters() {
    // The result is a separate list, so callers can loop over it while RemoveCharacter shrinks the
    // registry underneath.
    std::vector<ICharacter*> found;
    for (ITargetable* target : Targets::_().Characters().Items())
        if (auto* character = dynamic_cast<ICharacter*>(target)) found.push_back(character);
    return found;
}
}  // namespace

void CharactersController::Awake() {
    MonoSingleton<CharactersController>::Awake();
    // The player stays hidden until SetupPlayer switches it on, so a match whose roster has no
    // place for it never shows it.
    if (Player* player = InputInit::Player.Get()) player->gameObject()->SetActive(false);
    if (!_botPool) _botPool = gameObject()->GetComponentInChildren<BasePoolMono<ICharacter>>(true);
}

void CharactersController::AddCharacters() {
    CreateCharacters(LevelController::CurrentPlayerTeam(), LevelController::CurrentLevel());
}

void CharactersController::CreateCharacters(::Tolvern::Team playerTeam, Level* level) {
    // Stored before the loop because SpawnCharacter compares each point's team with it.
    _playerTeam = playerTeam;
    PlayerExtension::PlayerDeathCount = 0;
    CurrentCharacters.clear();
    _points.clear();
    // A null level leaves _points empty and takes the same exit as a level without points, so
    // level is not dereferenced below.
    if (level) _points = level->SpawnPoints();
    engine::Debug::Log("<color=yellow>位置设置</color>");
    // A match without spawn points has nobody to play: it ends as a failed load does.
    if (_points.empty()) {
        engine::Debug::LogError("Characters: the level has no spawn points, the roster is empty");
        if (GameModeLoader* modes = GameModeLoader::Instance()) modes->DisableCurrentMode();
        return;
    }
    const int perTeam = level->CharactersPerTeam();
    for (PlayerPoint* point : _points) {
        engine::Debug::Log(engine::Format("<color=yellow>位置:{0}</color>", point->Position()));
        // The array starts with perTeam null slots: 4 per team gives four nulls, filled one by one
        // below. A team that already has an array is left untouched and reported as not added.
        auto [slots, added] = CurrentCharacters.try_emplace(point->Team(), static_cast<size_t>(perTeam), nullptr);
        if (!added) {
            engine::Debug::LogError("Characters: a second spawn point of " + ::Tolvern::ToString(point->Team()) +
                                    ", the roster stops here");
            // Ends the whole loop, not just this point: teams already built stay, and points later
            // in the list get no characters.
            break;
        }
        // Picked once per point, so all the bots of a team carry the same flag.
        const engine::Sprite* flag =
            point->Team() == _playerTeam ? GameSettings::FlagSprite() : FlagHolder::GetRandomFlag();
        for (int idInTeam = 0; idInTeam < perTeam; ++idInTeam) {
            ICharacter* character = SpawnCharacter(point, flag, idInTeam);
            if (!character) {
                engine::Debug::LogError("Characters: the bot pool gave no bot");
                // The slot stays null and the others keep their index. If slot 1 of 4 fails, slots
                // 0, 2 and 3 are filled, so readers of the array must expect nulls.
                continue;
            }
            // Handlers run while the slot is still null, as it is filled only after registration.
            OnCharacterCreated.Raise(character);
            if (auto* target = dynamic_cast<ITargetable*>(character)) Targets::_().Characters().Add(target);
            slots->second[static_cast<size_t>(idInTeam)] = character;
        }
    }
    // This is a copy, so later changes to the map's array do not show in PlayerTeammates.
    if (auto it = CurrentCharacters.find(_playerTeam); it != CurrentCharacters.end()) PlayerTeammates = it->second;
}

ICharacter* CharactersController::SpawnCharacter(PlayerPoint* point, const engine::Sprite* flag, int idInTeam) {
    Player* player = InputInit::Player.Get();
    // Without a player in the scene this is false for every slot, and slot 0 of the player's team
    // gets a bot like the rest.
    if (player && idInTeam == 0 && point->Team() == _playerTeam) {
        SetupPlayer(point);
        return player;
    }
    if (!_botPool) return nullptr;
    ICharacter* bot = _botPool->Get();
    if (!bot) return nullptr;
    bot->Spawn(point, flag, idInTeam);
    // Weapon level and stats apply only to bots built on Character; another ICharacter is returned
    // just as Spawn left it.
    if (auto* character = dynamic_cast<Character*>(bot)) {
        if (_winRank)
            if (Weapon::Weapon* weapon = character->Weapon()) weapon->SetStats(_winRank->CalcWeaponLevel());
        if (_characterStatsManager) character->SetCharacterStats(*_characterStatsManager->GetCharacterStats(false));
    }
    return bot;
}

void CharactersController::SetupPlayer(PlayerPoint* point) {
    Player* player = InputInit::Player.Get();
    if (!player) return;
    player->gameObject()->SetActive(true);
    // Without a chosen gun (no weapon items set up) the player still plays, with the pistol.
    WeaponType gun = WeaponType::Pistol;
    int gunLevel = 0;
    if (WeaponManager::CurrentGun()) {
        gun = WeaponManager::PlayerWeapon();
        gunLevel = WeaponManager::PlayerWeaponLevel();
    } else {
        engine::Debug::LogWarning("Characters: no player weapon is set, the player gets the pistol");
    }
    player->SetWeapon(gun);
    // The stored level is raised by one: level 0, which is also the pistol's fallback, becomes 1,
    // and level 3 becomes 4.
    if (Weapon::Weapon* weapon = player->Weapon()) weapon->SetStats(gunLevel + 1);
    if (_winRank) player->SetWinRank(_winRank->WinRank());
    if (_characterStatsManager) player->SetCharacterStats(*_characterStatsManager->GetCharacterStats(true));
    // Spawning comes last, when weapon, rank and stats are already in place. The slot is 0 because
    // SpawnCharacter sends only that one here.
    player->Spawn(point, nullptr, 0);
}

void CharactersController::InitPoints() {
    _points.clear();
    if (Level* level = LevelController::CurrentLevel()) _points = level->SpawnPoints();
}

void CharactersController::ActivateCharacters() {
    for (ICharacter* character : RegisteredCharacters()) {
        // Enabled before the event, so handlers find the character already active.
        character->EnableCharacter();
        OnCharacterEnabled.Raise(character);
    }
}

// The character must not be null. Its pointer in CurrentCharacters is left alone; callers that
// drop a team clear the array themselves.
void CharactersController::RemoveCharacter(ICharacter* character) {
    character->DisableCharacter();
    if (auto* component = dynamic_cast<engine::Component*>(character))
        component->gameObject()->SetActive(false);
    // Unlisted before either event, so handlers that read the registry no longer find it.
    // DestroyCharacters also relies on this: its loop ends only because each call shortens the
    // registry.
    if (auto* target = dynamic_cast<ITargetable*>(character)) Targets::_().Characters().Remove(target);
    OnCharacterRemoved.Raise(character);
    _onCharacterRemoved.Invoke(character);
}

void CharactersController::DestroyCharacters() {
    // Re-read each time: a removal handler may take out further characters.
    for (std::vector<ICharacter*> left = RegisteredCharacters(); !left.empty(); left = RegisteredCharacters())
        RemoveCharacter(left.front());
    CurrentCharacters.clear();
}

// The per-team arrays stay as they are, even for the teams whose characters go.
void CharactersController::DestroyTeamCharactersExclude(::Tolvern::Team excludeTeam) {
    for (ICharacter* character : RegisteredCharacters())
        if (character->Team() != excludeTeam) RemoveCharacter(character);
}

void CharactersController::DestroyTeamCharacters(::Tolvern::Team removeTeam) {
    for (ICharacter* character : RegisteredCharacters())
        if (character->Team() == removeTeam) RemoveCharacter(character);
    CurrentCharacters.erase(removeTeam);
    // Sent once per call, after the characters' own events, even when the team had nobody
    // registered.
    _onTeamRemoved.Invoke(removeTeam);
}

void CharactersController::DestroyCharactersOfTower(ITower* tower) {
    DestroyTeamCharacters(tower->Team());
}

}  // namespace Tolvern
