/*
 * Steers a bot's gun from state callbacks and a per-frame update. Starting a run picks a firing or
 * pause phase, held as a member function pointer; starting a fight clears that pointer and raises
 * the constant-fire flag instead. UpdateAI then runs whatever is set. Aiming in either case ends
 * in Approach, which eases one shared distance toward a goal and hands it to the gun.
 */
#include "weapons/AutomaticGrenadeGunAI.h"

#include <algorithm>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotTarget.h"
#include "characters/CharacterTransform.h"
#include "characters/ICharacterAI.h"
#include "characters/ITargetable.h"
#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/text/Enum.h"
#include "engine/time/Time.h"
#include "weapons/GrenadeGun.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

AutomaticGrenadeGunAI::AutomaticGrenadeGunAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun)
    : _bot(bot), _gun(dynamic_cast<AutomaticGrenadeGun*>(gun)) {
    if (!_gun)
        engine::Debug::LogError("AutomaticGrenadeGunAI: the bot's gun " +
                                (gun ? engine::Enum::ToString(gun->Type()) : std::string("none")) +
                                " is not an AutomaticGrenadeGun; the bot does not aim it");
}

int AutomaticGrenadeGunAI::Phase() const {
    if (_currentShootMode == &AutomaticGrenadeGunAI::NonConstantlyShoot) return 1;
    if (_currentShootMode == &AutomaticGrenadeGunAI::NonConstantlyNotShoot) return 0;
    return -1;
}

void AutomaticGrenadeGunAI::SetAimError(float offset) {
    if (::Tolvern::BotRotator* rotator = _bot->BotRotator()) rotator->SetAimError(offset);
}

void AutomaticGrenadeGunAI::StartShoot() {
    if (auto* gun = _bot->Weapon()) gun->StartAim();
}
void AutomaticGrenadeGunAI::StopShoot() {
    if (auto* gun = _bot->Weapon()) gun->StopAim();
}
void AutomaticGrenadeGunAI::BotSpawned() {
    if (auto* gun = _bot->Weapon()) gun->TryActivateWeapon();
}
void AutomaticGrenadeGunAI::BotDead() {
    if (auto* gun = _bot->Weapon()) gun->TryDeactivateWeapon();
}

// Restarts the aim at the gun's minimum distance and draws a new goal, which AimIdle then
// approaches for the whole firing phase.
void AutomaticGrenadeGunAI::UpdateIdleChargeTime() {
    if (!_gun) return;
    _currentDistance = _gun->MinDistance();
    _targetAimDistance = engine::Random::Range(_gun->MinDistance(), _gun->MaxDistance());
    _aimSpeed = WeaponAISettings::AutomaticGrenadeGun.AimSpeed();
}

void AutomaticGrenadeGunAI::BotStartRun() {
    // A pause phase leaves a gun still firing from a fight firing on.
    if (engine::Random::Range(0, 2) == 1) {
        EnterShootPhase();
        UpdateIdleChargeTime();
        StartShoot();
    } else {
        EnterPausePhase();
    }
}

// Sets only the timer and the mode; the caller has to start the gun itself.
void AutomaticGrenadeGunAI::EnterShootPhase() {
    _shootUpdate.Reset(WeaponAISettings::PistolShootingDuration());
    _currentShootMode = &AutomaticGrenadeGunAI::NonConstantlyShoot;
}
void AutomaticGrenadeGunAI::EnterPausePhase() {
    _shootUpdate.Reset(WeaponAISettings::PistolNonShootingDuration());
    _currentShootMode = &AutomaticGrenadeGunAI::NonConstantlyNotShoot;
}
// Aims on the phase's last frame too, before the pause begins and the gun is stopped.
void AutomaticGrenadeGunAI::NonConstantlyShoot() {
    AimIdle();
    if (!_shootUpdate.Countdown()) return;
    EnterPausePhase();
    StopShoot();
}
// Nothing is aimed during a pause; the distance starts over from the minimum when firing resumes.
void AutomaticGrenadeGunAI::NonConstantlyNotShoot() {
    if (!_shootUpdate.Countdown()) return;
    EnterShootPhase();
    UpdateIdleChargeTime();
    StartShoot();
}

void AutomaticGrenadeGunAI::BotStartFight() {
    // A phase left over from running would otherwise reach its end during the fight and stop the
    // gun.
    _currentShootMode = nullptr;
    StartShoot();
    if (_gun) _currentDistance = _gun->MinDistance();
    _aimSpeed = WeaponAISettings::AutomaticGrenadeGun.AimSpeed();
    _distanceOffset = WeaponAISettings::AutomaticGrenadeGun.EnemyDistanceOffset();
    _aimWobbleUpdate.Reset(_aimWobbleFrequency);
    SetAimError(GameSettings::Difficulty().AutomaticGrenadeGunAimError);
    _isShootConstantly = true;
}

// Neither stops the gun nor picks a phase; the next state callback decides that.
void AutomaticGrenadeGunAI::BotStopFight() {
    SetAimError(0);
    UpdateIdleChargeTime();
    _isShootConstantly = false;
}

void AutomaticGrenadeGunAI::BotStartJump() {
    _currentShootMode = nullptr;
    StopShoot();
}

void AutomaticGrenadeGunAI::AimIdle() {
    Approach(_targetAimDistance);
}

void AutomaticGrenadeGunAI::AimFight() {
    // Without a target or a transform the goal stays the current distance, so Approach holds the
    // aim where it is.
    float goal = _currentDistance;
    ::Tolvern::BotTarget* brain = _bot->BotTarget();
    engine::Transform* self = _bot->CTransform() ? _bot->CTransform()->Transform() : nullptr;
    if (brain && brain->HasFightTarget() && self) {
        const engine::Vector3 t = brain->FightTarget()->GetTargetPosition(), p = self->position();
        // Heights are ignored: an enemy 6 away along x and 8 along z is at 10, and an offset of 1
        // makes the goal 11.
        goal = engine::Vector3(t.x - p.x, 0, t.z - p.z).magnitude() + _distanceOffset;
        _targetAimDistance = goal;
    }
    Approach(goal);
}

void AutomaticGrenadeGunAI::Approach(float goal) {
    if (!_gun) return;
    // Closes a share of the gap each frame: at speed 5 and a 0.02 s frame the share is 0.1, so 4
    // heading for 14 becomes 5. The upper clamp keeps a long frame from overshooting the goal.
    _currentDistance += (goal - _currentDistance) * std::clamp(engine::Time::deltaTime() * _aimSpeed, 0.0f, 1.0f);
    _gun->AimWithDistance(_currentDistance);
}

void AutomaticGrenadeGunAI::UpdateAI() {
    if (_isShootConstantly) {
        if (_aimWobbleUpdate.Countdown()) SetAimError(GameSettings::Difficulty().AutomaticGrenadeGunAimError);
        AimFight();
    }
    // A phase may replace this pointer while it runs; the new phase gets its first tick on the
    // next update.
    if (_currentShootMode) (this->*_currentShootMode)();
}

}  // namespace Tolvern::Weapon
