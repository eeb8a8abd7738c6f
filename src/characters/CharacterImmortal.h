#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Pools/TavrinPool.h"
#include "engine/events/HandlerId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern {

class Character;
class ICharacter;

// The respawn shield of every character: for 5 s of game time each damage event (heals
// included) refills the jar, so a shielded character cannot die from damage.
//
// A shield also ends early, returning its object to the pool once, when its character is
// disabled, destroyed or about to be, and when this component is disabled.
class CharacterImmortal : public engine::Behaviour {
public:
    class CharacterImmortality {
    public:
        CharacterImmortality(ICharacter* character, std::function<void(CharacterImmortality*)> onJobDone);
        // Starts the count, an awaitable routine that nobody awaits.
        static void Start(const std::shared_ptr<CharacterImmortality>& job);

        ICharacter* Character;
        engine::Handle<::Tolvern::Character> _owner;
        bool _isDisposed = false;
        engine::Handle<engine::GameObject> shield;

        void RestoreHealth(float damage);
        void Dispose();
        void Finish() {
            if (_onJobDone) _onJobDone(this);
        }

    private:
        std::function<void(CharacterImmortality*)> _onJobDone;
        engine::EventToken _restoreToken{};
        engine::EventToken _disabledToken{};
    };

    // --- template values
    TavrinPool<engine::Transform> _shieldPool;

    std::vector<std::shared_ptr<CharacterImmortality>> _immortalCharacters;

    // Bound to a scene event that passes a character.
    void MakeCharacterImmortal(ICharacter* character);
    bool IsImmortal(const ICharacter* character) const;
    void OnJobDone(CharacterImmortality* job);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ReturnShield(CharacterImmortality& job);
    void EndEarly(CharacterImmortality* job);
};

}  // namespace Tolvern
