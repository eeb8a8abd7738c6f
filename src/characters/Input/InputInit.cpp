/*
 * Ties one player at a time to the shared input panel, the camera and the weapon input. Awake
 * publishes the panel and the default player; SetPlayer only selects a player, and
 * EnablePlayerInput has to follow to make it controllable. DestroyPlayer undoes the binding and
 * leaves _player null until the next SetPlayer.
 */
#include "characters/Input/InputInit.h"

#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/Player/PlayerStateMachine.h"
#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "ui/CameraFollow.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"

namespace Tolvern {

void InputInit::ResetStatics() {
    Input = nullptr;
    Player = nullptr;
}

void InputInit::Awake() {
    Input = _joystick;
    SetPlayer(_defaultPlayer);
}

// `character` points to the ICharacter base inside the object, so the player is cast to the same
// base before the addresses are compared. Null on either side gives false.
bool InputInit::IsPlayer(ICharacter* character) {
    ::Tolvern::Player* p = Player.Get();
    return p && character && dynamic_cast<ICharacter*>(p) == character;
}

void InputInit::SetDefaultPlayer() { SetPlayer(_defaultPlayer); }

void InputInit::SetPlayer(::Tolvern::Player* player) {
    _player = player;
    Player = player;
    if (_cameraFollow) _cameraFollow->SetFollowTransform(player ? player->gameObject() : nullptr);
    // Raised for null too, so listeners have to accept it.
    _onPlayerSet.Invoke(player);
}

void InputInit::EnablePlayerInput() {
    engine::Debug::Log("EnablePlayerInput");
    if (_player && _player->Weapon()) ::Tolvern::Weapon::WeaponInputSystem::AddHandler(_player->Weapon());
    SetPlayerInput(_player);
    if (_cameraFollow) _cameraFollow->EnableFollow();
}

void InputInit::SetPlayerInput(::Tolvern::Player* player) {
    engine::Debug::Log("SetPlayerInput");
    // Without a player the panel stays as it is, though EnablePlayerInput still turns the camera
    // follow on.
    if (!player) return;
    if (PlayerMover* mover = player->GetPlayerMover()) mover->SetPlayerInputData(_joystick);
    if (player->_stateMachine) player->_stateMachine->SetPlayerInputData(_joystick);
    if (_joystick) _joystick->EnabaleInput();
    player->DamageMultiplier = 1 / GameSettings::DamageReduction().Reduction();
}

void InputInit::DestroyPlayer() {
    engine::Debug::Log("DestroyPlayer");
    // Camera and panel go off even when there is no player; the weapon leaves the input handlers
    // before its owner is destroyed.
    if (_cameraFollow) _cameraFollow->DisableFollow();
    if (_joystick) _joystick->DisableInput();
    if (!_player) return;
    if (_player->Weapon()) ::Tolvern::Weapon::WeaponInputSystem::RemoveHandler(_player->Weapon());
    engine::Object::Destroy(_player->gameObject());
    _player = nullptr;
}

void InputInit::OnWeaponSwitched(::Tolvern::Weapon::Weapon* oldGun, ::Tolvern::Weapon::Weapon* newGun) {
    if (oldGun) ::Tolvern::Weapon::WeaponInputSystem::RemoveHandler(oldGun);
    if (newGun) ::Tolvern::Weapon::WeaponInputSystem::AddHandler(newGun);
}

void InputInit::SwitchWeapon(int step) {
    ::Tolvern::Player* player = _player;
    if (!player) {
        engine::Debug::Log("_player == null");
        return;
    }
    // No weapon counts as type 0.
    int current = player->Weapon() ? static_cast<int>(player->Weapon()->Type()) : 0;
    // A player other than the scene's default skips the Bloblobber, doubling the step.
    for (int guard = 0; guard < _maxWeapons * 2; ++guard) {
        // Wraps round: 12 + 1 gives 0, and 0 - 1 gives -1, which becomes 12.
        int candidate = (current + step) % _maxWeapons;
        if (candidate < 0) candidate = _maxWeapons - 1;
        if (candidate == static_cast<int>(WeaponType::Bloblobber) && player != _defaultPlayer) {
            // Tries again from the same weapon with double the step: from the type just before
            // Bloblobber, +1 lands on it and +2 passes it.
            step *= 2;
            continue;
        }
        player->SwitchWeapon(static_cast<WeaponType>(candidate));
        return;
    }
}

}  // namespace Tolvern
