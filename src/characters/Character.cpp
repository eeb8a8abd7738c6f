/*
 * Carries a character through setup, spawn, team and weapon changes, damage, death, disabling and
 * respawn, and raises events at these steps. Activating the object in Spawn is expected to run
 * Init, which finds the health and transform that later steps use. Both DoDamage overloads end in
 * ApplyDamage, which drains health but never kills; death comes through CharacterKilled, which
 * credits the last attacker. Missing parts are reported together by CheckParts, and null checks in
 * later methods then pass over them.
 */
#include "characters/Character.h"

#include <cmath>

#include "characters/CharacterFlasher.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterRenderer.h"
#include "characters/CharacterSkin.h"
#include "characters/CharacterTransform.h"
#include "characters/ICharacterStats.h"
#include "characters/InfoBar.h"
#include "characters/SkinController.h"
#include "core/GameSettings.h"
#include "core/MainMenu.h"
#include "core/RandomNameAndCountry/RandomNameAndCountryPicker.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "match/CharacterRespawner.h"
#include "match/PlayerPoint.h"
#include "weapons/IOwner.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern {

namespace {
// The character may sit below the root of its template, so the root is asked first; an object not
// made from a template falls back to its own name. The result refers to a string owned by the
// object.
const std::string& TemplateOrName(const engine::GameObject* go) {
    engine::Transform* root = go->transform()->root();
    const std::string& t = root->gameObject()->templateName();
    return t.empty() ? go->name() : t;
}
}  // namespace

// --- creation

void Character::Init() {
    engine::Debug::Log("初始化角色:" + gameObject()->name());
    _transform = transform();
    _cTransform = GetComponent<CharacterTransform>();
    _characterSkin = GetComponent<::Tolvern::CharacterSkin>();
    _health = GetComponent<IHealth>();
    if (_health) _health->OnChanged().Add(this, &Character::OnHealthChanged);
    CheckParts();
}

void Character::CheckParts() {
    // One slot for each of the eight checks below. A further check needs a larger array.
    const char* missing[8];
    int n = 0;
    if (!_characterFlasher) missing[n++] = "CharacterFlasher";
    if (!_characterRenderer) missing[n++] = "CharacterRenderer";
    if (!_infoBar) missing[n++] = "InfoBar";
    if (!_characterIK) missing[n++] = "CharacterIK";
    if (!_gunHolster.get()) missing[n++] = "gun holster";
    if (!_cTransform) missing[n++] = "CharacterTransform";
    if (!_characterSkin) missing[n++] = "CharacterSkin";
    if (!_health) missing[n++] = "health";
    if (n == 0) return;
    std::string parts;
    for (int i = 0; i < n; ++i) parts += (i ? ", " : "") + std::string(missing[i]);
    engine::Debug::LogError("Character template " + TemplateOrName(gameObject()) + " lacks: " + parts, this);
}

// --- spawn and team

void Character::Spawn(PlayerPoint* spawnPoint, const engine::Sprite* flag, int idInTeam) {
    // The weapon is chosen first because SetTeam, near the end, sets up whatever gun is held by
    // then.
    SetWeapon(WeaponManager::GetBotWeapon());
    // A skin that cannot be rolled or shown never stops the spawn: the character is still
    // placed, named, healed and given its team.
    // A pooled character may be spawned before its first activation ran Init.
    ::Tolvern::CharacterSkin* skin = _characterSkin ? _characterSkin : GetComponent<::Tolvern::CharacterSkin>();
    try {
        MainMenu* menu = MainMenu::Instance();
        if (menu && menu->SkinController && skin) skin->SetSkin(menu->SkinController->GetRandomSkin());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
    if (spawnPoint) {
        engine::Vector3 position = spawnPoint->Position();
        if (spawnPoint->RandomizePosition()) {
            try {
                // If this throws, position is unchanged and the character stands on the spawn
                // point itself.
                position += CharacterRespawner::RandomizeSpawnOffset(*spawnPoint, idInTeam);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e, this);
            }
        }
        transform()->SetPositionAndRotation(position, spawnPoint->Rotation());
    }
    gameObject()->SetActive(true);
    RandomPlayerInfo drawn;
    try {
        drawn = RandomNameAndCountry::Scripts::RandomNameAndCountryPicker::GetRandomPlayerInfo();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);  // nameless, but still spawned
    }
    gameObject()->SetName(GetType().name + " " + drawn.playerName);
    SetPlayerInfo(drawn.playerName, flag, drawn.countryName);
    if (_health) _health->SetCurrent01(1);  // Init has run: the object is active now
    SetTeam(spawnPoint ? spawnPoint->Team() : _team);
    // Reads the team, so it has to follow SetTeam. With a reduction of 2 a Team1 character gets a
    // multiplier of 0.5, and a hit of 30 costs it 15.
    DamageMultiplier = _team == ::Tolvern::Team::Team1 && GameSettings::Difficulty().TeammatesDamageReduction
                           ? 1 / GameSettings::DamageReduction().Reduction()
                           : 1;
}

void Character::SetTeam(::Tolvern::Team team) {
    KillsAmount = 0;
    _team = team;
    if (_characterRenderer) {
        if (_characterSkin) {
            // The skin's renderers are handed over before the colour is updated, so that the team
            // colour goes onto the skin now worn.
            _characterRenderer->SetBodySkinRenderer(_characterSkin->GetBodySkinRenderer());
            _characterRenderer->SetHeadSkinRenderer(_characterSkin->GetHeadSkinRenderer());
        }
        _characterRenderer->UpdateTeamColor(team);
    }
    _onTeamSet.Invoke(team);
    SetupWeapon();
}

// --- weapon

void Character::SetWeapon(::Tolvern::WeaponType weaponType) {
    if (auto* holster = _gunHolster.get()) _weapon = holster->SwitchTo(weaponType);
}

// Owner and hands are set before the event is raised, so listeners find a gun that is ready.
// Without a gun nothing happens and the event stays silent.
void Character::SetupWeapon() {
    if (!_weapon) return;
    _weapon->SetOwner(_team);
    if (auto* owner = _weapon->GetComponent<::Tolvern::Weapon::IOwner>()) owner->SetOwner(this);
    SetupWeaponIK();
    _onWeaponSet.Invoke();
}

void Character::SetupWeaponIK() {
    if (!_weapon || !_characterIK) return;
    if (auto* rotator = _weapon->WeaponRotator()) {
        // Every team change sets the gun up again; one subscription is enough.
        rotator->OnAngleSet.Remove(_characterIK, &CharacterIK::SetAngle);
        rotator->OnAngleSet.Add(_characterIK, &CharacterIK::SetAngle);
    }
    _characterIK->SetHandsIK(_weapon->LeftHandTransform(), _weapon->RightHandTransform());
    _characterIK->EnableIK();
}

void Character::DisableWeapon() {
    if (_weapon) _weapon->TryDeactivateWeapon();
    if (auto* holster = _gunHolster.get()) holster->DisableCurrentWeapon();
}

// --- life cycle

void Character::EnableCharacter() {
    _isAlive = true;
    SetEnabled(true);
    _canBeDamaged = true;
    // Refilled before the events go out, so listeners see a character that is alive and at full
    // health.
    if (_health) _health->SetCurrent01(1);
    _onCharacterEnabled.Invoke();
    _onEnabled.Raise(this);
    OnCharacterAdded.Raise(this);
}

void Character::DisableCharacter() {
    _killer = nullptr;
    _isAlive = false;
    SetEnabled(false);
    _onCharacterDisabled.Invoke();
    if (_health) _health->SetCurrent01(1);
    // A pool that listens here queues the character while this call is still running; its weapon
    // is shut down only afterwards.
    _onDisabled.Raise(this);
    DisableWeapon();
}

void Character::DisableDamage() {
    // EnableCharacter and RespawnCharacter turn damage on again.
    _canBeDamaged = false;
    if (_characterFlasher) _characterFlasher->DisableFlash();
}

void Character::RespawnCharacter() {
    _canBeDamaged = true;
    // Raised before the character counts as alive and before its health is refilled, so listeners
    // still see the old values.
    _onRespawn.Raise(this);
    _isAlive = true;
    if (_health) _health->SetCurrent01(1);
}

// --- damage and death

void Character::DoDamage(ICharacter* attacker, float damage) {
    if (!attacker) return;
    if (attacker->Team() == _team) return;
    if (!_canBeDamaged) return;
    // NaN or infinity would spread into the health and from there into later sums.
    if (!std::isfinite(damage)) {
        engine::Debug::LogWarning("A hit that is not a finite number was refused", this);
        return;
    }
    // One cast for the usual attacker, a character; other attackers (turrets, towers, the
    // online layer's bots) are looked at as targets only.
    if (auto* character = dynamic_cast<Character*>(attacker)) {
        _killer = character;
        // Kept apart from _killer because CharacterKilled uses it to credit the kill.
        _lastAttacker = attacker;
    } else {
        _killer = dynamic_cast<ITargetable*>(attacker);
        _lastAttacker = nullptr;
    }
    ApplyDamage(damage);
}

void Character::DoDamage(float damage) {
    if (!_canBeDamaged) return;
    if (!std::isfinite(damage)) {
        engine::Debug::LogWarning("A hit that is not a finite number was refused", this);
        return;
    }
    // Damage without an attacker clears both, so a death after it is not credited to whoever hit
    // earlier.
    _killer = nullptr;
    _lastAttacker = nullptr;
    ApplyDamage(damage);
}

void Character::ApplyDamage(float damage) {
    float d = DamageMultiplier * damage;
    if (!std::isfinite(d)) {  // a broken multiplier must not reach the jar or the listeners
        engine::Debug::LogWarning("A hit that is not a finite number was refused", this);
        return;
    }
    if (_health) _health->Drain(d);
    // Listeners get the scaled damage, the same amount that was drained.
    OnTakeDamage.Raise(d);
    _onCharacterTakeDamage.Invoke(d);
}

void Character::OnHealthChanged(float byVal) {
    // Only gains are passed on, as negative damage: healing by 5 raises -5. Losses are left out
    // because ApplyDamage reports them itself.
    if (byVal > 0) OnTakeDamage.Raise(-byVal);
}

void Character::CharacterKilled() {
    // Makes a second call in the same life do nothing, so the kill and the death are reported
    // once. The flag falls before the events, so listeners already see the character as dead.
    if (!_isAlive) return;
    _isAlive = false;
    if (auto* killer = dynamic_cast<Character*>(_lastAttacker)) killer->OnMadeKill.Raise(killer, this);
    _onCharacterDead.Invoke(_transform->position());
    _onDead.Raise(this);
}

// --- identity, stats, targeting

void Character::SetPlayerInfo(const std::string& name, const engine::Sprite* spriteFlag,
                              const std::string& countryName) {
    // Stored even without an info bar, so the name and flag are not lost.
    _playerInfo = RandomPlayerInfo{name, countryName, spriteFlag};
    if (_infoBar) {
        _infoBar->SetName(name);
        _infoBar->SetFlag(spriteFlag);
    }
}

void Character::SetFlag(const engine::Sprite* flag) {
    _playerInfo.countrySprite = flag;
    if (_infoBar) _infoBar->SetFlag(flag);
}

void Character::SetCharacterStats(const ICharacterStats& stats) {
    if (!_health) return;
    // The cast drops the fraction, so 99.9 becomes 99. The refill after it goes by the new
    // maximum.
    _health->SetMaxHealth(static_cast<int>(stats.Health()));
    _health->SetCurrent01(1);
}

void Character::SetWinRank(int winRank) {
    // Rank 1 gives 6, rank 2 gives 5.4 and rank 6 gives 3; higher ranks are held at 6 and also
    // give 3. The cast comes before the division, so the fraction is kept.
    _damageFactor = 6 - static_cast<float>(std::min(winRank, 6) * 3 - 3) / 5;
}

engine::Vector3 Character::GetTargetPosition() { return _transform->position(); }

void Character::TergetOfPlayer() {
    if (_characterRenderer) _characterRenderer->SetSelected();
}

void Character::UndoAsPlayerTarget() {
    if (_characterRenderer) _characterRenderer->SetUnSelected();
}

}  // namespace Tolvern
