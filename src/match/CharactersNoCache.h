#pragma once
#include "core/Vaults/IVault.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class ICharacter;

// A character store that keeps nothing: a look-up searches the object and its parents for the
// character component. The cache uses the keyed store; this one serves where registration
// cannot be relied on.
class CharactersNoCache : public Common::IVault<engine::GameObject*, ICharacter*> {
public:
    void Add(engine::GameObject* const&, ICharacter*) override {}
    void Remove(engine::GameObject* const&) override {}
    ICharacter* Get(engine::GameObject* const& key) const override;
    // Throws NotImplementedException.
    void ForEach(const std::function<void(engine::GameObject* const&, ICharacter* const&)>& action) const override;
    int Count() const override { return 0; }
    void Clear() override {}
};

}  // namespace Tolvern
