#pragma once
#include <string>

#include "characters/ICauseOfDeath.h"
#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "core/Pools/Interface.h"
#include "core/RandomNameAndCountry/RandomPlayerInfo.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/WeaponType.h"

namespace engine {
class Collider;
class Sprite;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {
class Weapon;
}

namespace Tolvern {

class CharacterFlasher;
class CharacterIK;
class CharacterRenderer;
class CharacterSkin;
class CharacterTokenHandler;
class CharacterTransform;
class ICharacterStats;
class InfoBar;
class PlayerPoint;
class Swimmer;

// Every fighter of a match, the player's and the bots' common class. It applies hits under the
// team and damage rules, reports a death once with the kill credited, and spawns, enables,
// disables and respawns the character, raising an event at each of these moments. Death
// itself is decided by the state machines, which call CharacterKilled when the health
// fraction reached zero.
class Character : public engine::Behaviour,
                  public virtual ICharacter,
                  public virtual ITargetable,
                  public ICauseOfDeath {
public:
    using RandomPlayerInfo = RandomNameAndCountry::Scripts::RandomPlayerInfo;

    // --- template values
    engine::Collider* HitCollider = nullptr;
    ::Tolvern::Team _team = ::Tolvern::Team::Team1;
    CharacterFlasher* _characterFlasher = nullptr;
    CharacterRenderer* _characterRenderer = nullptr;
    engine::SceneEvent<::Tolvern::Team> _onTeamSet;
    engine::SceneEvent<> _onWeaponSet;
    engine::SceneEvent<> _onCharacterEnabled;
    engine::SceneEvent<> _onCharacterDisabled;
    engine::SceneEvent<float> _onCharacterTakeDamage;
    engine::SceneEvent<engine::Vector3> _onCharacterDead;
    ::Tolvern::Swimmer* _swimmer = nullptr;
    CharacterTokenHandler* Tokens = nullptr;
    ::Tolvern::InfoBar* _infoBar = nullptr;
    CharacterIK* _characterIK = nullptr;
    Common::Interface<::Tolvern::Weapon::IWeaponProvider> _gunHolster;

    // --- state
    CharacterTransform* _cTransform = nullptr;  // found at Init
    engine::Transform* _transform = nullptr;    // cached at Init
    IHealth* _health = nullptr;                 // found at Init
    ITargetable* _killer = nullptr;
    ::Tolvern::CharacterSkin* _characterSkin = nullptr;  // found at Init
    ICharacter* _lastAttacker = nullptr;
    float DamageMultiplier = 1;
    float _damageFactor = 3;  // computed from the win rank, read by nothing
    bool _canBeDamaged = false;
    bool _isAlive = false;
    RandomPlayerInfo _playerInfo;
    ::Tolvern::Weapon::Weapon* _weapon = nullptr;
    int KillsAmount = 0;

    // --- events
    static inline engine::StaticEvent<Character*> OnCharacterAdded;
    engine::Event<Character*, Character*> OnMadeKill;  // (killer, victim), raised on the killer
    // Applied damage (positive) or a heal (negative).
    engine::Event<float> OnTakeDamage;
    engine::Event<::Tolvern::Weapon::Weapon*, ::Tolvern::Weapon::Weapon*> OnWeaponSwitched;
    engine::Event<ICharacter*> _onRespawn, _onEnabled, _onDisabled, _onDead;

    // --- reads
    ::Tolvern::CharacterSkin* CharacterSkin() const { return _characterSkin; }
    ::Tolvern::InfoBar* InfoBar() const { return _infoBar; }
    const RandomPlayerInfo& PlayerInfo() const { return _playerInfo; }
    virtual ::Tolvern::Weapon::Weapon* Weapon() { return _weapon; }
    ::Tolvern::Weapon::IWeaponProvider* GunHolster() const { return _gunHolster.get(); }
    int GetKillsAmount() const { return KillsAmount; }
    engine::Transform* Transform() const { return _transform; }

    // --- ICharacter, IAliveCharacter, IDamageable
    bool IsActive() override { return enabled(); }
    ::Tolvern::Team Team() override { return _team; }
    CharacterTransform* CTransform() override { return _cTransform; }
    ::Tolvern::Swimmer* Swimmer() override { return _swimmer; }
    bool IsAlive() override { return _isAlive; }
    IHealth* Health() override { return _health; }
    engine::Event<ICharacter*>& OnDead() override { return _onDead; }
    engine::Event<ICharacter*>& OnEnabled() override { return _onEnabled; }
    engine::Event<ICharacter*>& OnDisabled() override { return _onDisabled; }
    engine::Event<ICharacter*>& OnRespawn() override { return _onRespawn; }
    void EnableDamage() override { _canBeDamaged = true; }
    void DisableDamage() override;

    // --- ITargetable, ICauseOfDeath
    bool CanBeTargetForTeam(::Tolvern::Team team) override { return _isAlive; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    engine::Vector3 GetTargetPosition() override;
    ITargetable* Killer() override { return _killer; }

    // --- overridable operations
    void TergetOfPlayer() override;
    void UndoAsPlayerTarget() override;
    virtual void Init();
    void CharacterKilled() override;
    void Spawn(PlayerPoint* spawnPoint, const engine::Sprite* flag, int idInTeam) override;
    virtual void SetTeam(::Tolvern::Team team);
    void EnableCharacter() override;
    void DisableCharacter() override;
    void DoDamage(ICharacter* attacker, float damage) override;
    void DoDamage(float damage) override;
    void RespawnCharacter() override;

    // --- operations
    void SetWeapon(::Tolvern::WeaponType weaponType);
    void SetupWeaponIK();
    void DisableWeapon();
    void SetPlayerInfo(const std::string& name, const engine::Sprite* spriteFlag, const std::string& countryName);
    void SetFlag(const engine::Sprite* flag);
    void SetCharacterStats(const ICharacterStats& stats);
    void IncreaseKillAmount() { KillsAmount += 1; }
    void SetWinRank(int winRank);

    void Awake() override { Init(); }

protected:
    virtual void SetupWeapon();
    // The damage step shared by both hit forms, after their checks.
    void ApplyDamage(float damage);

private:
    void OnHealthChanged(float byVal);
    // A template that lacks a part gets one error at Init naming it; later calls skip it.
    void CheckParts();
};

}  // namespace Tolvern
