#pragma once
// Scene event types that carry a character.
#include "engine/events/SceneEvent.h"

namespace Tolvern {

class Character;
class ICharacter;

using EngineEventCharacter = engine::SceneEvent<Character*>;
using EngineEventICharacter = engine::SceneEvent<ICharacter*>;

}  // namespace Tolvern
