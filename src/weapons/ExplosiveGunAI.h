#pragma once
// The bots' charge-and-release explosive guns: BazookaAI and GrenadeGunAI. Both wait after a
// shot (1 s running, 0.1 s fighting), then aim by distance every tick and charge for a drawn
// time while recharged, then fire. The aim distance starts at the gun's MinDistance and closes
// on its goal at the drawn aim speed: running, a drawn distance; fighting, the distance to the
// enemy plus a drawn offset (the bazooka's goal capped at its MaxDistance). Every fight shot
// draws a new aim error. A gun of another class is refused with one error at the first hook
// and the bot does not fire it.
#include <string>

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
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponAI.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

template <class Gun>
class ExplosiveGunAI : public BaseWeaponAI, public IWeaponAI {
public:
    static constexpr float kIdlePause = 1;
    static constexpr float kFightPause = 0.1f;

    ExplosiveGunAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun, const ProjectileWeaponSettings& settings,
                   const char* name)
        : BaseWeaponAI(gun, bot), _settings(settings), _name(name) {}

    void BotStartRun() override { BaseWeaponAI::BotStartRun(); }
    void BotStartJump() override { BaseWeaponAI::BotStartJump(); }
    void BotStartFight() override { BaseWeaponAI::BotStartFight(); }
    void BotStopFight() override { BaseWeaponAI::BotStopFight(); }
    void BotStartUnderSwim() override { BaseWeaponAI::BotStartUnderSwim(); }
    void BotStartHeal() override { BaseWeaponAI::BotStartHeal(); }
    void BotDead() override { BaseWeaponAI::BotDead(); }
    void BotSpawned() override { BaseWeaponAI::BotSpawned(); }
    void UpdateAI() override {
        if (!_gun || !Typed()) return;
        if (_isShootIdle) WaitRechargeAimShoot([this] { AimIdle(); }, [this] { ShootIdle(); });
        if (_isShootFight) WaitRechargeAimShoot([this] { AimFight(); }, [this] { ShootFight(); });
    }

    float CurrentDistance() const { return _currentDistance; }
    float TargetAimDistance() const { return _targetAimDistance; }
    float DistanceOffset() const { return _distanceOffset; }
    float ChargeDuration() const { return _chargeDuration; }
    float WaitDuration() const { return _waitDuration; }

    void AimIdle() { Approach(_targetAimDistance); }
    void AimFight() {
        float goal = _currentDistance;
        ::Tolvern::BotTarget* brain = _bot->BotTarget();
        engine::Transform* self = _bot->CTransform() ? _bot->CTransform()->Transform() : nullptr;
        if (brain && brain->HasFightTarget() && self) {
            const engine::Vector3 t = brain->FightTarget()->GetTargetPosition(), p = self->position();
            goal = engine::Vector3(t.x - p.x, 0, t.z - p.z).magnitude() + _distanceOffset;
            goal = CapGoal(goal);
            _targetAimDistance = goal;
        }
        Approach(goal);
    }

protected:
    virtual float DrawIdleTarget(Gun* gun) = 0;
    virtual float CapGoal(float goal) = 0;
    virtual float AimError() = 0;

    void UpdateIdleChargeTime() override {
        if (Gun* gun = Typed()) {
            _currentDistance = gun->MinDistance();
            _targetAimDistance = DrawIdleTarget(gun);
            _aimSpeed = _settings.AimSpeed();
        }
        _waitDuration = kIdlePause;
        _chargeDuration = engine::Random::Range(_settings._minChargeIdleTime, _settings._maxChargeIdleTime);
    }
    void UpdateFightChargeTime() override {
        SetAimError(AimError());
        _waitDuration = kFightPause;
        _chargeDuration = engine::Random::Range(_settings._minChargeFightTime, _settings._maxChargeFightTime);
        if (Gun* gun = Typed()) {
            _currentDistance = gun->MinDistance();
            _aimSpeed = _settings.AimSpeed();
            _distanceOffset = _settings.EnemyDistanceOffset();
        }
    }

    Gun* Typed() {
        if (!_checked) {
            _checked = true;
            _typed = dynamic_cast<Gun*>(_gun);
            if (!_typed)
                engine::Debug::LogError(std::string(_name) + "AI: the bot's gun " +
                                        (_gun ? engine::Enum::ToString(_gun->Type()) : std::string("none")) +
                                        " is not a " + _name + "; the bot does not fire it");
        }
        return _typed;
    }

    float _currentDistance = 0;
    float _targetAimDistance = 0;
    float _distanceOffset = 0;
    float _aimSpeed = 0;

private:
    void Approach(float goal) {
        Gun* gun = Typed();
        if (!gun) return;
        _currentDistance += (goal - _currentDistance) * std::clamp(engine::Time::deltaTime() * _aimSpeed, 0.0f, 1.0f);
        gun->AimWithDistance(_currentDistance);
    }
    void ShootIdle() {
        if (Gun* gun = Typed()) gun->TryShoot();
        UpdateIdleChargeTime();
    }
    void ShootFight() {
        if (Gun* gun = Typed()) gun->TryShoot();
        UpdateFightChargeTime();
    }

    const ProjectileWeaponSettings& _settings;
    const char* _name;
    Gun* _typed = nullptr;
    bool _checked = false;
};

}  // namespace Tolvern::Weapon
