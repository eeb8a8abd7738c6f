#pragma once
// The main scene's input binder: it hands the input panel and the camera to the current
// player and switches its weapons. Its statics are how other parts reach the panel and the
// player.
#include "engine/events/SceneEvent.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {
class Weapon;
}

namespace Tolvern {

class CameraFollow;
class Character;
class ICharacter;
class Player;
class PlayerInputData;

class InputInit : public engine::Behaviour {
public:
    static constexpr int _maxWeapons = 13;
    // Weak: null once their objects are gone.
    static inline engine::Handle<PlayerInputData> Input;
    static inline engine::Handle<::Tolvern::Player> Player;

    // --- scene values
    ::Tolvern::Player* _defaultPlayer = nullptr;
    PlayerInputData* _joystick = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    engine::SceneEvent<Character*> _onPlayerSet;

    void Awake() override;

    static bool IsPlayer(ICharacter* character);
    // The game's reset: no panel, no player.
    static void ResetStatics();
    void SetDefaultPlayer();
    void SetPlayer(::Tolvern::Player* player);
    void EnablePlayerInput();
    void SetPlayerInput(::Tolvern::Player* player);
    void DestroyPlayer();
    void OnWeaponSwitched(::Tolvern::Weapon::Weapon* oldGun, ::Tolvern::Weapon::Weapon* newGun);
    void SwitchWeaponNext() { SwitchWeapon(+1); }
    void SwitchWeaponPrev() { SwitchWeapon(-1); }
    void SwitchWeapon(int step);

    ::Tolvern::Player* _player = nullptr;  // the current player
};

}  // namespace Tolvern
