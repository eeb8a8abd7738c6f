/*
 * Stands in for a character by replacing behaviour with public fields. Match code drives it
 * through the two interfaces: enabling and disabling only flip a flag, and damage only lengthens a
 * list. The test plays the other side, setting team, life and position and raising the four events
 * itself, since no method here raises them.
 */
#pragma once
// A character reduced to what match code touches: its team, its switch, its events and the
// damage it took. Counts subscribers so tests can see handlers piling up.
#include <vector>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine::testing {

class MatchCharacterDouble : public engine::Behaviour, public ::Tolvern::ICharacter, public ::Tolvern::ITargetable {
public:
    // Damage never changes alive, however large it is; a test that wants a dead character sets the
    // field itself.
    void DoDamage(::Tolvern::ICharacter* attacker, float damage) override { hits.push_back({attacker, damage}); }
    // A null attacker in the list marks damage that came through this overload.
    void DoDamage(float damage) override { hits.push_back({nullptr, damage}); }
    bool IsAlive() override { return alive; }
    ::Tolvern::IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<::Tolvern::ICharacter*>& OnDead() override { return dead; }
    bool IsActive() override { return active; }
    ::Tolvern::Team Team() override { return team; }
    ::Tolvern::CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(::Tolvern::PlayerPoint*, const engine::Sprite*, int) override {}
    // The flag changes without the enabled event, so handlers waiting for it run only when the
    // test raises it.
    void EnableCharacter() override { active = true; }
    engine::Event<::Tolvern::ICharacter*>& OnEnabled() override { return enabled; }
    void DisableCharacter() override { active = false; }
    engine::Event<::Tolvern::ICharacter*>& OnDisabled() override { return disabled; }
    void RespawnCharacter() override {}
    engine::Event<::Tolvern::ICharacter*>& OnRespawn() override { return respawned; }
    engine::Vector3 GetTargetPosition() override;
    // True for the character's own team as well, so any team filtering has to come from the code
    // under test.
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    ::Tolvern::TargetType GetTargetType() override { return ::Tolvern::TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}

    struct Hit {
        ::Tolvern::ICharacter* attacker;
        float damage;
    };
    ::Tolvern::Team team = ::Tolvern::Team::Team1;
    bool active = false;
    bool alive = true;
    std::vector<Hit> hits;
    engine::Event<::Tolvern::ICharacter*> dead, enabled, disabled, respawned;
};

inline engine::Vector3 MatchCharacterDouble::GetTargetPosition() {
    return transform()->position();
}

}  // namespace engine::testing
