#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace Tolvern {

// The power tokens a character collected in this royal battle, with its counter over the
// character and the pick-up sparkle. Cleared each time the character is enabled.
class CharacterTokenHandler : public engine::Behaviour {
public:
    // --- template values
    engine::Text* _tokenText = nullptr;
    engine::ParticleSystem* _addTokenParticle = nullptr;

    int TokenCount = 0;

    void AddToken();
    // Hides the counter and forgets the count.
    void RemoveTokens();

protected:
    void OnEnable() override { RemoveTokens(); }
};

}  // namespace Tolvern
