#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Character;
class ICharacter;
namespace Weapon {
class Weapon;
}

// Republishes one character's code events as scene-bound events for that character's own
// effects and UI.
class CharacterObserver : public engine::Behaviour {
public:
    using EngineEventCharacter = engine::SceneEvent<::Tolvern::Character*>;
    using EngineEventWeaponWeapon = engine::SceneEvent<Weapon::Weapon*, Weapon::Weapon*>;
    using EngineEventKill = engine::SceneEvent<::Tolvern::Character*, ::Tolvern::Character*>;

    // --- scene values
    ::Tolvern::Character* Character = nullptr;
    EngineEventCharacter _onEnabled;
    EngineEventWeaponWeapon _onWeaponSwitched;
    EngineEventKill _onMadeKill;
    engine::SceneEvent<float> _onTakeDamage;
    EngineEventCharacter _onDied;
    EngineEventCharacter _onRespawn;
    EngineEventCharacter _onDisabled;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Died(ICharacter* character);
    void Respawned(ICharacter* character);
    void Enabled(ICharacter* character);
    void Disabled(ICharacter* character);
    void MadeKill(::Tolvern::Character* killer, ::Tolvern::Character* victim) { _onMadeKill.Invoke(killer, victim); }
    void TookDamage(float damage) { _onTakeDamage.Invoke(damage); }
    void WeaponSwitched(Weapon::Weapon* oldGun, Weapon::Weapon* newGun) { _onWeaponSwitched.Invoke(oldGun, newGun); }

    // The character subscribed to, so a change of Character while enabled still unsubscribes.
    ::Tolvern::Character* _subscribed = nullptr;
};

}  // namespace Tolvern
