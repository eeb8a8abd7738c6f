#pragma once
#include "characters/ICharacter.h"

namespace Tolvern::Weapon {
class Weapon;
}

namespace Tolvern {

class IArmedCharacter : public virtual ICharacter {
public:
    // The gun in hand.
    virtual ::Tolvern::Weapon::Weapon* Weapon() = 0;
};

}  // namespace Tolvern
