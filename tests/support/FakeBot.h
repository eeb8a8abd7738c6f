/*
 * Answers the character interface with fixed values and public fields that a test sets directly,
 * so a weapon AI can run without a real bot. Damage is only recorded: it never changes health or
 * the alive answer.
 */
#pragma once
// A bot as its weapon AI sees it: a gun in hand and, optionally, a rotator for the aim error.
#include <vector>

#include "characters/ICharacterAI.h"

namespace testing_support {

class FakeBot : public Tolvern::ICharacterAI {
public:
    // IDamageable / IAliveCharacter
    void DoDamage(Tolvern::ICharacter* attacker, float damage) override {
        // Damage adds up over both overloads, but only this one sets the attacker. A hit of 5 from
        // a character, then a plain 3, leaves damageTaken at 8 and lastAttacker unchanged.
        lastAttacker = attacker;
        damageTaken += damage;
    }
    void DoDamage(float damage) override { damageTaken += damage; }
    bool IsAlive() override { return true; }
    Tolvern::IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<Tolvern::ICharacter*>& OnDead() override { return events; }
    // ICharacter
    bool IsActive() override { return true; }
    Tolvern::Team Team() override { return team; }
    Tolvern::CharacterTransform* CTransform() override { return nullptr; }
    Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(Tolvern::PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override {}
    engine::Event<Tolvern::ICharacter*>& OnEnabled() override { return events; }
    void DisableCharacter() override {}
    engine::Event<Tolvern::ICharacter*>& OnDisabled() override { return events; }
    void RespawnCharacter() override {}
    engine::Event<Tolvern::ICharacter*>& OnRespawn() override { return events; }
    // IArmedCharacter / ICharacterAI
    Tolvern::Weapon::Weapon* Weapon() override { return gun; }
    Tolvern::BotRotator* BotRotator() override { return rotator; }
    Tolvern::BotTarget* BotTarget() override { return nullptr; }

    // Null until the test sets it, as is the rotator; neither is owned here.
    Tolvern::Weapon::Weapon* gun = nullptr;
    Tolvern::Team team = Tolvern::Team::Team2;
    Tolvern::BotRotator* rotator = nullptr;
    Tolvern::ICharacter* lastAttacker = nullptr;
    float damageTaken = 0;
    // One event stands behind OnDead, OnEnabled, OnDisabled and OnRespawn, so raising it reaches
    // the subscribers of all four.
    engine::Event<Tolvern::ICharacter*> events;
};

}  // namespace testing_support
