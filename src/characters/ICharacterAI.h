#pragma once
#include "characters/IArmedCharacter.h"

namespace Tolvern {

class BotRotator;
class BotTarget;

// A bot as its weapon AI and target choice see it.
class ICharacterAI : public virtual IArmedCharacter {
public:
    virtual ::Tolvern::BotRotator* BotRotator() = 0;
    virtual ::Tolvern::BotTarget* BotTarget() = 0;
};

}  // namespace Tolvern
