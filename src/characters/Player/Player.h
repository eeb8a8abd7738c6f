#pragma once
// The player's character: a Character moved by a mover on a physics capsule under joystick
// control, with an opponent detector, an aim-assist hook on the gun, and the player's own
// spawn, enable, death and respawn.
#include "characters/Character.h"
#include "characters/IArmedCharacter.h"
#include "characters/TargetHandle.h"
#include "core/Async/State.h"
#include "core/StateMachine/IStateMachine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {
class IAimAssist;
class GunRenderer;
}  // namespace Tolvern::Weapon

namespace Tolvern {

class PlayerAnimator;
class PlayerInputData;
class PlayerMover;
class PlayerStateMachine;
class PlayerSwimmer;
class PlayerTargetSelector;
class TargetDetector;

class Player : public Character, public virtual IArmedCharacter {
public:
    // --- template values
    PlayerMover* _playerMover = nullptr;
    PlayerTargetSelector* _targetSelector = nullptr;
    engine::CharacterController* _characterController = nullptr;
    PlayerStateMachine* _stateMachine = nullptr;

    ::Tolvern::Weapon::Weapon* Weapon() override { return _weapon; }
    ::IStateMachine* StateMachine() const;
    PlayerMover* GetPlayerMover() const { return _playerMover; }
    engine::CharacterController* CharacterController() const { return _characterController; }
    PlayerTargetSelector* TargetSelector() const { return _targetSelector; }
    PlayerSwimmer* GetSwimmer() const;
    bool IsAimAssist() const;
    ::Tolvern::Weapon::IAimAssist* AimAssist() const { return _aimAssist; }

    void Init() override;
    void InitAimAssist();
    // Names it "玩家" (the flag argument is not used), dresses it in the player's skin, places
    // it exactly at the point, sets the point's team and brings physics up to date. A skin that
    // cannot be shown never stops it.
    void Spawn(PlayerPoint* spawnPoint, const engine::Sprite* flag, int idInTeam) override;
    void EnableCharacter() override;
    void DisableCharacter() override;
    void CharacterKilled() override;
    void RespawnCharacter() override;
    void EnableCharacterTest() { EnableCharacter(); }

    void SwitchWeapon(::Tolvern::WeaponType weaponType);
    void SwitchWeaponRemote(::Tolvern::WeaponType weaponType);
    void SetTeamRemote(::Tolvern::Team team);

    void Update() override;

protected:
    void SetupWeapon() override;

private:
    // The gun leaves the player (back to the shared pool, or put away by a switch): its player
    // side lets go, so nothing of the player follows it to its next holder.
    void ReleaseGunLinker();

    ::Tolvern::Weapon::IAimAssist* _aimAssist = nullptr;
    ::Tolvern::Weapon::Weapon* _linkedGun = nullptr;
};

// Joystick input into movement and turning, toward the detected enemy when the aim stick
// points at it.
class PlayerMover : public engine::Behaviour {
public:
    static constexpr float _autoShootDot = 0.7f;

    // --- template values
    float _moveSpeed = 20;
    float _rotateSpeed = 10;
    float _gravityMultiplier = 7;
    engine::Animator* _animator = nullptr;
    engine::Vector3 _velocity;
    PlayerAnimator* _playerAnimator = nullptr;
    PlayerInputData* _playerInputData = nullptr;
    TargetDetector* _opponentDetector = nullptr;

    Common::State Aiming;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void Init(Player* player);
    void SetPlayerInputData(PlayerInputData* input) { _playerInputData = input; }
    void MovePlayer(engine::Vector2 movement);
    void AddPosition(engine::Vector3 moveVector);
    void RotateIn(engine::Vector3 dir);
    void RotateInstant(engine::Vector3 direction);
    void RotatePlayerByInputOrTarget(engine::Vector2 movement);
    void UpdateTarget(ITargetable* target);
    void StartMove() {}
    void StopMove() {}
    void SetDirectons() {}
    void OnDead() { Aiming.TryExitState(); }

    ITargetable* CurrentTarget() const { return _currentTarget; }

private:
    void RotateToTarget(engine::Vector2 movement);
    void RotateByInput(engine::Vector2 movement);
    void OnStartAiming();
    void OnStopAiming();
    void PistolAimAssist(bool on);
    ::Tolvern::Weapon::Weapon* Gun() const;

    Player* _player = nullptr;
    engine::CharacterController* _characterController = nullptr;
    engine::Transform* _transform = nullptr;
    TargetHandle _currentTarget;  // weak: a destroyed target reads null
};

// The enemy in front of the player, scanned every _targetDetectRate seconds with the gun's
// auto-aim reach.
class TargetDetector : public engine::Behaviour {
public:
    float _targetDetectRate = 0.2f;
    float _targetDetectDistance = 0;  // the scan uses the gun's reach instead
    Tolvern::Character* _character = nullptr;

    void Awake() override;
    void Update() override;
    void Scan();

    ITargetable* Target() const { return _target; }
    bool IsTargetDetected() const { return _target != nullptr; }
    void StartDetect() { SetEnabled(true); }
    void StopDetect() { SetEnabled(false); }
    void DelateTarger() { _target = nullptr; }

private:
    TargetHandle _target;  // weak: a destroyed target reads null
    engine::Transform* _transform = nullptr;
    float _detectTime = 0;
};

// The run blend of the animator from the capsule's velocity in the player's frame.
class PlayerMoveAnimator : public engine::Behaviour {
public:
    engine::CharacterController* _characterController = nullptr;
    engine::Animator* _animator = nullptr;
    float _forceSpeed = 10;

    void Awake() override;
    void LateUpdate() override;
    void Animate(engine::Vector3 worldVelocity);
    engine::Vector3 CurrentVelocity() const { return _currentVelocity; }

private:
    engine::Vector3 _currentVelocity;
    engine::Transform* _transform = nullptr;
};

// A hit on the player vibrates the phone; heals do not.
class InitPlayerCharacter : public engine::Behaviour {
public:
    Player* _character = nullptr;
    void Awake() override;

private:
    void OnTakeDamage(float damage);
    void OnRespawn(ICharacter*) {}
};

// A floor under the player's health: never below 20 % of its maximum while active.
class PlayerImmortal : public engine::Behaviour {
public:
    float _hpThreshold = 0.2f;
    void TryMakePlayerImmortal(ICharacter* character);
    void OnDisable() override;

private:
    void OnDamage(float damage);
    Player* _player = nullptr;
};

class PlayerTargetSelector : public engine::Behaviour {
public:
    void Init(Player* player) { _player = player; }
    void EnableSelector() { _isEnable = true; }
    void DisableSelector();
    bool IsEnable() const { return _isEnable; }

private:
    ITargetable* _selectedTarget = nullptr;
    ITargetable* _nextTarget = nullptr;
    bool _isEnable = false;
    Player* _player = nullptr;
};

class PlayerTransform : public engine::Behaviour {
public:
    engine::Transform* _characterTransform = nullptr;
    void Awake() override { Init(); }
    void Init();
    void AddPosition(engine::Vector3 direction);
    void SetScale(float scale);

private:
    engine::Transform* _transform = nullptr;
};

class PlayerGun : public engine::Behaviour {
public:
    ::Tolvern::Weapon::GunRenderer* _gunRenderer = nullptr;
    void SetSelected();
    void SetUnSelected();
    void Init() {}
    void SetTeam(::Tolvern::Team) {}
    void StartShooting() {}
    void StopShooting() {}
    void ShowGun() {}
    void HideGun() {}
};

class PlayerAnimator : public engine::Behaviour {
public:
    engine::Animator* _animator = nullptr;
    engine::Transform* _leftHandHoldTransform = nullptr;
    engine::Transform* _rightHandHoldTransform = nullptr;
    void OnStartMove() {}
    void OnStopMove() {}
};

}  // namespace Tolvern
