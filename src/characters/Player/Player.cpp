/*
 * Runs the player's weapon links, spawn, movement, target search and move animation.
 * TargetDetector stores a target at intervals; PlayerMover reads it when the aim stick is used and
 * either turns toward it or follows the stick. The mover's Aiming state carries the side effects:
 * entering marks the target and switches on paint aiming for a pistol, leaving undoes both and
 * drops the target. Player::Init must run before the mover is used, because it hands over the
 * player and caches the transform and capsule.
 */
#include "characters/Player/Player.h"

#include <cmath>

#include "characters/CharacterSkin.h"
#include "characters/CharacterTransform.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/PlayerStateMachine.h"
#include "characters/Player/Swimmer.h"
#include "characters/SkinController.h"
#include "characters/TargetProvider.h"
#include "core/GameSettings.h"
#include "core/MainMenu.h"
#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "match/PlayerPoint.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/AngleCalculator.h"
#include "weapons/GunRenderer.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "weapons/IAimAssist.h"
#include "weapons/Pistol.h"
#include "weapons/IGunLinkers.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// Maps the stick onto the ground plane, a quarter turn from the usual axes: right (1, 0) becomes
// +z and up (0, 1) becomes -x. Length is kept, so a half-pushed stick gives a vector of length
// 0.5.
Vector3 Direction(Vector2 m) { return Vector3(-m.y, 0, m.x); }
}  // namespace

// ---------------------------------------------------------------- Player

::IStateMachine* Player::StateMachine() const { return _stateMachine; }

PlayerSwimmer* Player::GetSwimmer() const { return dynamic_cast<PlayerSwimmer*>(_swimmer); }

// False without an assist component, so callers need no null check of their own.
bool Player::IsAimAssist() const { return _aimAssist && _aimAssist->IsAutoShoot(); }

void Player::Init() {
    Character::Init();
    if (_playerMover) _playerMover->Init(this);
    if (_targetSelector) _targetSelector->Init(this);
}

// Looks up the new gun's aim assist, lets go of the previously linked gun, links the new one and
// then runs the base setup. Calling it again with the same gun is fine: the player is set and the
// linker enabled again, but no second handler is added.
void Player::SetupWeapon() {
    InitAimAssist();
    if (_linkedGun && _linkedGun != _weapon) ReleaseGunLinker();
    if (_weapon)
        if (auto* linker = _weapon->GetComponent<::Tolvern::Weapon::IPlayerGunLinker>()) {
            linker->SetPlayer(this);
            if (auto* b = dynamic_cast<engine::Behaviour*>(linker)) b->SetEnabled(true);
            // Guards the subscription: without it, each repeated setup of one gun would add
            // another OnDisableWeapon handler.
            if (_linkedGun != _weapon) {
                _linkedGun = _weapon;
                _linkedGun->OnDisableWeapon.Add(this, &Player::ReleaseGunLinker);
            }
        }
    Character::SetupWeapon();
}

void Player::ReleaseGunLinker() {
    ::Tolvern::Weapon::Weapon* gun = _linkedGun;
    if (!gun) return;
    // Cleared before the linker is disabled, so a nested or repeated call stops at the null check
    // above.
    _linkedGun = nullptr;
    gun->OnDisableWeapon.Remove(this, &Player::ReleaseGunLinker);
    if (auto* linker = gun->GetComponent<::Tolvern::Weapon::IPlayerGunLinker>())
        if (auto* b = dynamic_cast<engine::Behaviour*>(linker)) b->SetEnabled(false);
}

void Player::InitAimAssist() {
    // Looked up on every setup so it belongs to the current gun, or is null without one. With
    // AimAssist off in the difficulty the pointer is still kept, but neither Setup nor the click
    // handler is applied.
    _aimAssist = _weapon ? _weapon->GetComponent<::Tolvern::Weapon::IAimAssist>() : nullptr;
    if (!_aimAssist || !GameSettings::Difficulty().AimAssist) return;
    _aimAssist->Setup(this, _weapon);
    if (PlayerInputData* input = InputInit::Input.Get()) {
        ::Tolvern::Weapon::IAimAssist* assist = _aimAssist;
        input->OnClickFight([assist] { assist->TryShootNearest(); });
    }
}

void Player::Spawn(PlayerPoint* spawnPoint, const engine::Sprite*, int) {
    SetPlayerInfo("玩家", GameSettings::FlagSprite(), GameSettings::CountryCode());
    ::Tolvern::CharacterSkin* skin = _characterSkin ? _characterSkin : GetComponent<::Tolvern::CharacterSkin>();
    // A skin that cannot be shown never stops the spawn.
    try {
        MainMenu* menu = MainMenu::Instance();
        if (menu && menu->SkinController && skin) skin->SetSkin(menu->SkinController->PlayerCurrentSkin);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
    // Name and skin are already applied here; without a point the player keeps its old position
    // and team.
    if (!spawnPoint) {
        engine::Debug::LogError("Player.Spawn without a spawn point", this);
        return;
    }
    engine::Debug::Log(engine::Format("<color=red>设置玩家位置:{0}</color>", spawnPoint->Position().ToString()));
    transform()->SetPositionAndRotation(spawnPoint->Position(), spawnPoint->Rotation());
    SetTeam(spawnPoint->Team());
    engine::Physics::SyncTransforms();
}

void Player::EnableCharacter() {
    if (_weapon) _weapon->TryActivateWeapon();
    Character::EnableCharacter();
}

void Player::DisableCharacter() { Character::DisableCharacter(); }

void Player::CharacterKilled() {
    // The recharge is reset before the base class handles the death, and the weapon is put away
    // after it.
    if (_weapon && _weapon->WeaponRecharge()) _weapon->WeaponRecharge()->ToDefault();
    Character::CharacterKilled();
    if (_weapon) _weapon->TryDeactivateWeapon();
    // Leaving the aiming state lets OnStopAiming unmark the target, so no enemy stays marked by a
    // dead player.
    if (_playerMover) _playerMover->Aiming.TryExitState();
}

void Player::RespawnCharacter() {
    if (_weapon) _weapon->TryActivateWeapon();
    Character::RespawnCharacter();
}

// Puts the old gun away before SetWeapon replaces it, then links, levels and activates the new
// one. Listeners are told last, when the new gun is ready; either pointer they receive can be
// null.
void Player::SwitchWeapon(::Tolvern::WeaponType weaponType) {
    ::Tolvern::Weapon::Weapon* old = _weapon;
    if (old) old->TryDeactivateWeapon();
    SetWeapon(weaponType);
    SetupWeapon();
    if (_weapon) {
        // Stats are counted one above the stored level: level 0 gives SetStats(1), level 3 gives
        // SetStats(4).
        _weapon->SetStats(WeaponManager::PlayerWeaponLevel() + 1);
        _weapon->TryActivateWeapon();
    }
    OnWeaponSwitched.Raise(old, _weapon);
}

void Player::SwitchWeaponRemote(::Tolvern::WeaponType weaponType) {
    if (!_weapon) engine::Debug::LogError("_weapon == null", this);
    else _weapon->TryDeactivateWeapon();
    SetWeapon(weaponType);
    // Names the base version on purpose of the call: the override's aim-assist and linker steps
    // are bypassed. Unlike SwitchWeapon, this path sets no stats and raises no OnWeaponSwitched.
    Character::SetupWeapon();
    if (_weapon) _weapon->TryActivateWeapon();
}

// Runs the base weapon setup after the team has changed, then sets the stats again. Like
// SwitchWeaponRemote, it bypasses the override of SetupWeapon.
void Player::SetTeamRemote(::Tolvern::Team team) {
    Character::SetTeam(team);
    Character::SetupWeapon();
    if (_weapon) _weapon->SetStats(WeaponManager::PlayerWeaponLevel() + 1);
}

void Player::Update() {
    // Recharge advances only while the state machine is active, so stopping the machine also
    // pauses it.
    if (_stateMachine && _stateMachine->IsActive() && _weapon && _weapon->WeaponRecharge())
        _weapon->WeaponRecharge()->TryRechrge();
}

// ---------------------------------------------------------------- PlayerMover

void PlayerMover::Awake() {
    // Target marking and paint aiming hang on these two events, so other code need only enter or
    // leave Aiming.
    Aiming.OnEnter.Add(this, &PlayerMover::OnStartAiming);
    Aiming.OnExit.Add(this, &PlayerMover::OnStopAiming);
}

void PlayerMover::Init(Player* player) {
    _player = player;
    _transform = transform();
    _characterController = gameObject()->GetComponent<engine::CharacterController>();
    if (_characterController) _characterController->detectCollisions(enabled());
}

void PlayerMover::OnDisable() { _currentTarget = nullptr; }

void PlayerMover::Update() {
    if (_characterController) _characterController->SimpleMove(engine::Physics::gravity * _gravityMultiplier);
}

::Tolvern::Weapon::Weapon* PlayerMover::Gun() const { return _player ? _player->Weapon() : nullptr; }

// Moves by stick length, speed and frame time: stick (0, 0.5) at speed 20 and a 0.02 s frame moves
// 0.2 along -x. The body turns toward the walking direction only if the aim stick, auto-shoot and
// the shooting animation all leave its facing free; otherwise they would pull it two ways.
void PlayerMover::MovePlayer(Vector2 movement) {
    Vector3 d = Direction(movement);
    ::Tolvern::Weapon::Weapon* gun = Gun();
    bool aimStick = _playerInputData && _playerInputData->IsRotate();
    if (!aimStick && !(_player && _player->IsAimAssist()) && !(gun && gun->IsAnimatingShoot())) RotateIn(d);
    if (_characterController) _characterController->Move(d * (engine::Time::deltaTime() * _moveSpeed));
}

// Takes a finished displacement, not a speed, so no frame time is applied to the move. Steps
// shorter than about 0.00001 are ignored.
void PlayerMover::AddPosition(Vector3 moveVector) {
    if (moveVector.sqrMagnitude() < 1e-10f) return;
    if (_characterController) _characterController->Move(moveVector);
    RotateIn(moveVector);
}

// Turns a share of the remaining angle per call. At speed 10 and a 0.02 s frame the share is 0.2,
// so 90 degrees left become 72, then 57.6. Two calls in one frame therefore turn further than one.
// The length check keeps a zero vector, which has no direction, out of LookRotation.
void PlayerMover::RotateIn(Vector3 dir) {
    if (!_transform || dir.sqrMagnitude() < 1e-12f) return;
    Quaternion look = Quaternion::LookRotation(dir, Vector3::up);
    _transform->SetRotation(Quaternion::Slerp(_transform->rotation(), look, engine::Time::deltaTime() * _rotateSpeed));
}

void PlayerMover::RotateInstant(Vector3 direction) {
    // Flattened before the length check, so a purely vertical direction is ignored instead of
    // tipping the body over.
    direction.y = 0;
    if (!_transform || direction.sqrMagnitude() < 1e-12f) return;
    _transform->SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

void PlayerMover::RotatePlayerByInputOrTarget(Vector2 movement) {
    ::Tolvern::Weapon::Weapon* gun = Gun();
    // While auto-shoot or the shooting animation controls the facing, nothing below runs, so the
    // current target is not updated either.
    if ((_player && _player->IsAimAssist()) || (gun && gun->IsAnimatingShoot())) return;
    UpdateTarget(_opponentDetector ? _opponentDetector->Target() : nullptr);
    if (_currentTarget) RotateToTarget(movement);
    else RotateByInput(movement);
}

// A first target is only remembered; RotateToTarget decides whether the stick is close enough to
// it to start aiming.
void PlayerMover::UpdateTarget(ITargetable* target) {
    if (!target) {
        Aiming.TryExitState();
        return;
    }
    if (!_currentTarget) {
        _currentTarget = target;
        return;
    }
    if (target != _currentTarget) {
        // Must come before the assignment: OnStopAiming unmarks whatever _currentTarget holds and
        // then clears it. The other way round it would act on the new target and the old one would
        // stay marked.
        Aiming.TryExitState();
        _currentTarget = target;
    }
}

void PlayerMover::RotateToTarget(Vector2 movement) {
    Vector3 own = _transform->position();
    Vector3 aim = _currentTarget->GetTargetPosition();
    // Height is dropped, so a target above or below the player is compared by its ground direction
    // alone.
    Vector3 t = Vector3(aim.x - own.x, 0, aim.z - own.z).normalized();
    Vector3 i = Direction(movement).normalized();
    ::Tolvern::Weapon::Weapon* gun = Gun();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them, and
    // 0.7 allows about 45 degrees. With the stick up, i is (-1, 0, 0): a target offset of (-3, 3)
    // in x and z gives 0.707 and aims, while (-3, 4) gives 0.6 and does not.
    if (Vector3::Dot(t, i) > _autoShootDot) {
        Aiming.TryEnterState();
        // Without AutoAim the body keeps following the stick, although the aiming state is entered
        // all the same.
        if (gun && gun->AimProperties().AutoAim()) RotateIn(t);
        else RotateIn(Direction(movement));
        // Pitch is adjusted for enemies only and uses the full positions, since here the height
        // difference matters.
        if (gun && gun->AimProperties().RotateUpDown() && _currentTarget &&
            _currentTarget->GetTargetType() == TargetType::Enemy)
            gun->SetYAngle(::Tolvern::Weapon::AngleCalculator::GetAngle(own, aim));
    } else {
        // This also clears _currentTarget through OnStopAiming, so the next update takes the
        // detector's target as a first one.
        Aiming.TryExitState();
        RotateByInput(movement);
    }
}

void PlayerMover::RotateByInput(Vector2 movement) {
    RotateIn(Direction(movement));
    ::Tolvern::Weapon::Weapon* gun = Gun();
    // Levels the gun again, or it would keep the pitch of the last enemy aimed at.
    if (gun && gun->AimProperties().RotateUpDown()) gun->SetYAngle(0);
}

void PlayerMover::OnStartAiming() {
    if (_currentTarget) _currentTarget->TergetOfPlayer();
    PistolAimAssist(true);
}

void PlayerMover::OnStopAiming() {
    // Unmark first, then clear: once the handle is null the target can no longer be reached.
    if (_currentTarget) _currentTarget->UndoAsPlayerTarget();
    _currentTarget = nullptr;
    PistolAimAssist(false);
}

// The stream gun's paint move system carries the aiming flag; other guns are not touched.
void PlayerMover::PistolAimAssist(bool on) {
    // The cast yields null both for no gun and for a gun of another type.
    if (auto* pistol = dynamic_cast<::Tolvern::Weapon::Pistol*>(Gun()))
        if (PaintMoveSystem* moves = pistol->MoveSystem()) moves->EnableAiming(on);
}

// ---------------------------------------------------------------- TargetDetector

void TargetDetector::Awake() {
    _transform = transform();
    _detectTime = engine::Time::time() + _targetDetectRate;
}

void TargetDetector::Update() {
    if (engine::Time::time() < _detectTime) return;
    // Counted from now, not from the missed time, so a long frame is followed by one scan rather
    // than a burst.
    _detectTime = engine::Time::time() + _targetDetectRate;
    Scan();
}

void TargetDetector::Scan() {
    if (!_character) return;
    ::Tolvern::Weapon::AimProperties none;
    ::Tolvern::Weapon::Weapon* gun = _character->Weapon();
    // Without a gun the default-built properties supply the reach and height limits, so the scan
    // still runs.
    const ::Tolvern::Weapon::AimProperties& aim = gun ? gun->AimProperties() : none;
    Team team = _character->Team();
    _target = TargetProvider::Current()->TryGetTarget(_transform->position(), aim.AutoAimDistance(), aim.MinYOffset,
                                                      aim.MaxYOffset, team, _transform->forward());
    // A target the team may not aim at is dropped, and none is held until a later scan finds one.
    if (_target && !_target->CanBeTargetForTeam(team)) _target = nullptr;
}

// ---------------------------------------------------------------- small parts

namespace {
// Hashed once, so the per-frame SetFloat calls need no string lookup.
const int kXId = engine::Animator::StringToHash("X");
const int kYId = engine::Animator::StringToHash("Y");
}  // namespace

void PlayerMoveAnimator::Awake() { _transform = transform(); }

void PlayerMoveAnimator::LateUpdate() {
    if (_characterController) Animate(_characterController->velocity());
}

// Turns the velocity into the player's frame and keeps only its direction, so the blend shows
// which way the player runs relative to its facing, not how fast. Running straight ahead heads for
// (0, 0, 1), whichever way the body faces in the world.
void PlayerMoveAnimator::Animate(Vector3 worldVelocity) {
    Vector3 v = Quaternion::Inverse(_transform->rotation()) * worldVelocity;
    v.y = 0;
    v = v.normalized();
    // With speed 10 and a 0.02 s frame, k is 0.2, so a value going from 0 to 1 reads 0.2, then
    // 0.36. The clamp stops a frame longer than 0.1 s from overshooting.
    float k = engine::Mathf::Clamp(engine::Time::deltaTime() * _forceSpeed, 0.0f, 1.0f);
    _currentVelocity += (v - _currentVelocity) * k;
    if (_animator) {
        _animator->SetFloat(kXId, _currentVelocity.x);
        // The ground plane's z feeds the animator's "Y".
        _animator->SetFloat(kYId, _currentVelocity.z);
    }
}

void InitPlayerCharacter::Awake() {
    if (!_character) return;
    _character->OnTakeDamage.Add(this, &InitPlayerCharacter::OnTakeDamage);
    _character->OnRespawn().Add(this, &InitPlayerCharacter::OnRespawn);
}

void InitPlayerCharacter::OnTakeDamage(float damage) {
    // Zero damage counts as a hit; negative values are heals.
    if (damage >= 0) VibrationController::VibrateHitEnemy();
}

// Characters that are not a Player are ignored. The damage handler stays attached until OnDisable
// removes it.
void PlayerImmortal::TryMakePlayerImmortal(ICharacter* character) {
    auto* player = dynamic_cast<Player*>(character);
    if (!player) return;
    engine::Debug::Log("PlayerImmortal");
    _player = player;
    _player->OnTakeDamage.Add(this, &PlayerImmortal::OnDamage);
}

void PlayerImmortal::OnDamage(float) {
    Player* current = InputInit::Player.Get();
    if (!current || !current->Health()) return;
    // At the default 0.2, a hit that leaves 0.05 of the health is lifted back to 0.2, while 0.3 is
    // left alone.
    if (current->Health()->Current01() < _hpThreshold) current->Health()->SetCurrent01(_hpThreshold);
}

void PlayerImmortal::OnDisable() {
    if (_player) _player->OnTakeDamage.Remove(this, &PlayerImmortal::OnDamage);
}

void PlayerTargetSelector::DisableSelector() {
    _isEnable = false;
    if (_selectedTarget) {
        _selectedTarget->UndoAsPlayerTarget();
        _selectedTarget = nullptr;
    }
}

void PlayerTransform::Init() { _transform = transform(); }
// Writes the position directly, without the capsule's collision step that PlayerMover::AddPosition
// goes through.
void PlayerTransform::AddPosition(Vector3 direction) { _transform->SetPosition(_transform->position() + direction); }
// Sets the scale outright, equal on all axes: calling it twice with 1.5 gives 1.5, not 2.25.
void PlayerTransform::SetScale(float scale) {
    if (_characterTransform) _characterTransform->SetLocalScale(Vector3(1, 1, 1) * scale);
}

void PlayerGun::SetSelected() {
    if (_gunRenderer) _gunRenderer->SetSelected();
}
void PlayerGun::SetUnSelected() {
    if (_gunRenderer) _gunRenderer->SetUnSelected();
}

}  // namespace Tolvern
