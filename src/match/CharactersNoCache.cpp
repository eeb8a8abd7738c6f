/*
 * Finds a character by walking up from the given object on every call; a null key gives null, and
 * ForEach throws because no entries are kept.
 */
#include "match/CharactersNoCache.h"

#include "characters/ICharacter.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

ICharacter* CharactersNoCache::Get(engine::GameObject* const& key) const {
    return key ? key->GetComponentInParent<ICharacter>() : nullptr;
}

void CharactersNoCache::ForEach(const std::function<void(engine::GameObject* const&, ICharacter* const&)>&) const {
    throw engine::NotImplementedException();
}

}  // namespace Tolvern
