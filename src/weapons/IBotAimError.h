#pragma once

namespace Tolvern::Weapon {

// What a weapon AI changes of its bot's aiming: a random horizontal aim error, uniform in
// [-offset, offset] on x and z, added to the fight target's position; 0 clears it. The bot
// forwards it to its rotator.
class IBotAimError {
public:
    virtual ~IBotAimError() = default;
    virtual void SetAimError(float offset) = 0;
};

}  // namespace Tolvern::Weapon
