/*
 * Decides when a bot holds or releases the trigger of a hold-to-fire gun. While running, a member
 * function pointer names the current phase, and UpdateAI calls it until its countdown ends and it
 * switches to the other phase. A fight clears that pointer, holds fire on and renews the aim error
 * on a second countdown. Jumping, swimming and healing clear the pointer and stop the gun.
 */
#include "weapons/StreamWeaponAI.h"

#include "characters/ICharacterAI.h"
#include "core/GameSettings.h"
#include "engine/math/Random.h"
#include "characters/Bot/Bot.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

// Read from the current difficulty at each call. It is virtual so that the shared fight code picks
// up TommyGunAI's own value.
float AutoGunAI::_aimWobbleRange() const {
    return GameSettings::Difficulty().AutoGunAimError;
}
float TommyGunAI::_aimWobbleRange() const {
    return GameSettings::Difficulty().TommyGunAimError;
}

// Derives the phase from the mode pointer, so there is no second flag to keep in step.
// BotStartFight and BotStartJump clear the pointer, which gives -1.
int AutoGunAI::Phase() const {
    if (_currentShootMode == &AutoGunAI::NonConstantlyShoot) return 1;
    if (_currentShootMode == &AutoGunAI::NonConstantlyNotShoot) return 0;
    return -1;
}

void AutoGunAI::SetAimError(float offset) {
    if (::Tolvern::BotRotator* rotator = _bot->BotRotator()) rotator->SetAimError(offset);
}

void AutoGunAI::StartShoot() {
    // The gun is fetched anew each time, since the bot may have changed it or have none.
    if (auto* gun = _bot->Weapon()) gun->StartAim();
}
void AutoGunAI::StopShoot() {
    if (auto* gun = _bot->Weapon()) gun->StopAim();
}
void AutoGunAI::BotSpawned() {
    if (auto* gun = _bot->Weapon()) gun->TryActivateWeapon();
}
void AutoGunAI::BotDead() {
    if (auto* gun = _bot->Weapon()) gun->TryDeactivateWeapon();
}

void AutoGunAI::BotStartRun() {
    StartShootNonConstantly();
}

void AutoGunAI::StartShootNonConstantly() {
    // A pause phase leaves a gun still firing from a fight firing on.
    if (engine::Random::Range(0, 2) == 1) {
        EnterShootPhase();
        StartShoot();
    } else {
        EnterPausePhase();
    }
}

void AutoGunAI::EnterShootPhase() {
    _shootUpdate.Reset(WeaponAISettings::PistolShootingDuration());
    _currentShootMode = &AutoGunAI::NonConstantlyShoot;
}
void AutoGunAI::EnterPausePhase() {
    _shootUpdate.Reset(WeaponAISettings::PistolNonShootingDuration());
    _currentShootMode = &AutoGunAI::NonConstantlyNotShoot;
}
void AutoGunAI::NonConstantlyShoot() {
    if (!_shootUpdate.Countdown()) return;
    // The next phase is entered with a fresh countdown before the gun is told to stop, so the
    // following UpdateAI already counts the pause.
    EnterPausePhase();
    StopShoot();
}
void AutoGunAI::NonConstantlyNotShoot() {
    if (!_shootUpdate.Countdown()) return;
    EnterShootPhase();
    StartShoot();
}

void AutoGunAI::BotStartFight() {
    // Dropping the phase keeps a running countdown from stopping the gun in the middle of the
    // fight.
    _currentShootMode = nullptr;
    StartShoot();
    _aimWobbleUpdate.Reset(_aimWobbleFrequency);
    SetAimError(_aimWobbleRange());
    _isShootConstantly = true;
}
// The gun is not stopped here and no phase is started; the bot's next state call decides whether
// it goes on firing.
void AutoGunAI::BotStopFight() {
    SetAimError(0);
    _isShootConstantly = false;
}
void AutoGunAI::BotStartJump() {
    _currentShootMode = nullptr;
    StopShoot();
}
void AutoGunAI::BotStartUnderSwim() {
    BotStartJump();
}
void AutoGunAI::BotStartHeal() {
    BotStartJump();
}

void AutoGunAI::UpdateAI() {
    if (_isShootConstantly && _aimWobbleUpdate.Countdown()) SetAimError(_aimWobbleRange());
    // A phase may replace the pointer during this call; the new one first runs at the next update.
    if (_currentShootMode) (this->*_currentShootMode)();
}

}  // namespace Tolvern::Weapon
