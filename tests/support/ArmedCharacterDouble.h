#pragma once
// A stand-in for a character that holds guns, for weapon tests: it takes its gun from a
// holster and sets it up the way characters do (a bot links the gun's bot side, the player
// hands itself over and switches on the gun's player side; then every holder sets the owner
// team, tells the gun's IOwner who holds it, subscribes its arm rig to the gun's pitch and sets
// the level), and puts it back when disabled. It records what its arm rig was told.
#include <vector>

#include "characters/IArmedCharacter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "weapons/IGunLinkers.h"
#include "weapons/IOwner.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRotator.h"

namespace engine::testing {

class ArmedCharacterDouble : public ::Tolvern::IArmedCharacter {
public:
    ArmedCharacterDouble(::Tolvern::Weapon::IWeaponProvider* holster, ::Tolvern::Team team, bool isPlayer)
        : holster(holster), team(team), isPlayer(isPlayer) {}

    ::Tolvern::Weapon::Weapon* SetWeapon(::Tolvern::WeaponType type, int level) {
        gun = holster->SwitchTo(type);
        if (!gun) return nullptr;
        engine::GameObject* go = gun->gameObject();
        if (isPlayer) {
            if (auto* linker = go->GetComponent<::Tolvern::Weapon::IPlayerGunLinker>()) {
                linker->SetPlayer(nullptr);
                if (auto* b = dynamic_cast<engine::Behaviour*>(linker)) b->SetEnabled(true);
            }
        } else if (auto* linker = go->GetComponent<::Tolvern::Weapon::IBotGunLinker>()) {
            linker->SetBot(this);
            linker->Link();
        }
        gun->SetOwner(team);
        if (auto* owner = go->GetComponent<::Tolvern::Weapon::IOwner>()) owner->SetOwner(this);
        if (auto* rotator = gun->WeaponRotator()) rotator->OnAngleSet.Add([this](float a) { armRig.push_back(a); });
        gun->SetStats(level);
        gun->TryActivateWeapon();
        return gun;
    }
    void DisableWeapon() {
        if (gun) gun->TryDeactivateWeapon();
        holster->DisableCurrentWeapon();
        gun = nullptr;
    }

    ::Tolvern::Weapon::IWeaponProvider* holster;
    ::Tolvern::Team team;
    bool isPlayer;
    ::Tolvern::Weapon::Weapon* gun = nullptr;
    std::vector<float> armRig;

    // The rest of the contract is not used by the guns.
    ::Tolvern::Weapon::Weapon* Weapon() override { return gun; }
    bool IsActive() override { return true; }
    ::Tolvern::Team Team() override { return team; }
    ::Tolvern::CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(::Tolvern::PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override {}
    engine::Event<::Tolvern::ICharacter*>& OnEnabled() override { return events; }
    void DisableCharacter() override { DisableWeapon(); }
    engine::Event<::Tolvern::ICharacter*>& OnDisabled() override { return events; }
    void RespawnCharacter() override {}
    engine::Event<::Tolvern::ICharacter*>& OnRespawn() override { return events; }
    void DoDamage(::Tolvern::ICharacter*, float) override {}
    void DoDamage(float) override {}
    bool IsAlive() override { return true; }
    ::Tolvern::IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<::Tolvern::ICharacter*>& OnDead() override { return events; }

private:
    engine::Event<::Tolvern::ICharacter*> events;
};

}  // namespace engine::testing
