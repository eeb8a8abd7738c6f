#pragma once
#include "weapons/WeaponOwner.h"

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

class Pistol;
class PistolSound;

// The player's pistol and its stream sound: while enabled the sound hears every contact, and
// each frame the gun fires the sound follows the stream.
class PistolPlayerLinker : public WeaponOwner, public IPlayerGunLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;  // template values; the bank is not read
    PistolSound* _pistolSound = nullptr;
    ::Tolvern::Player* Player = nullptr;

    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Pistol* _pGun = nullptr;
};

}  // namespace Tolvern::Weapon
