#pragma once

namespace Tolvern {
class ICharacter;
}

namespace Tolvern::Weapon {

// A gun component that is told its owning character.
class IOwner {
public:
    virtual ~IOwner() = default;
    virtual void SetOwner(ICharacter* owner) = 0;
};

}  // namespace Tolvern::Weapon
