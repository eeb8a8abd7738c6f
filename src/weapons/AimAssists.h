#pragma once
// The player's tap-to-shoot on the aim-and-release guns: a quick tap on the fight joystick,
// without a drag, chooses the nearest fitting target (PlayerAimAssist), turns the player toward
// it over a short time (0.2 s by default) while aiming the gun at it as a drag would, and fires;
// with no target it fires straight ahead at once. One component per gun kind sits on the gun's
// template; the player hands it itself and the gun when it takes the gun.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IAimAssist.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

class AutomaticSniperRifle;
class IExplGunAimAssistable;
class SniperRifle;
class TripleSniperRifle;
class VolleyGun;

// The shared turn: time runs from 0 to 1 over the turn's duration (a duration of 0 finishes
// on the next frame, also at time scale 0), the player turns and the gun aims a share `time`
// of the way, and at 1 the gun fires.
class AimAssistBase : public engine::Behaviour, public IAimAssist {
public:
    float _autoShootDuration = 0.2f;

    bool IsAutoShoot() override;
    // A gun of another kind than the assist's is a content fault: one error, nothing bound.
    void Setup(Player* player, Weapon* gun) override;
    void TryShootNearest() override;

    float AutoShootTime() const { return _autoShootTime; }
    engine::Vector3 AutoShootPosition() const { return _autoShootPosition; }

protected:
    void Update() override { ShootAuto(); }
    // Keeps the gun when it is of the assist's kind.
    virtual bool Accept(Weapon* gun) = 0;
    virtual const char* Kind() const = 0;
    // The range the target choice looks in.
    virtual float Range() = 0;
    // The turn's length for a target at dot `c` of the player's forward.
    virtual float TurnDuration(float) { return _autoShootDuration; }
    virtual void ShootForward() = 0;
    // Each turn frame, after the player turned: the gun aims `time` of the way.
    virtual void AimStep(float time) = 0;
    virtual void Shoot() = 0;

    engine::Transform* Owner() const;
    float AngleTo() const;
    void ShootAuto();

    Player* _player = nullptr;
    Weapon* _gun = nullptr;
    float _autoShootTime = 0;
    float _currentAutoShootDuration = 0;
    engine::Vector3 _autoShootPosition;
};

// The shotgun's and the big blobber's: the turn takes longer the farther the target is from
// straight ahead (nothing straight ahead, all of it straight behind).
class VolleyGunAimAssist : public AimAssistBase {
protected:
    float Range() override;
    float TurnDuration(float c) override { return _autoShootDuration * (1 - (c + 1) / 2); }
    void ShootForward() override;
    void AimStep(float time) override;
    void Shoot() override;
    VolleyGun* _volleyGun = nullptr;
};

class ShotGunAimAssist : public VolleyGunAimAssist {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "ShotGun"; }
};

class BigBlobberAimAssist : public VolleyGunAimAssist {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "BigBlobber"; }
};

// The sniper rifle's: the beam charged to 0.8 and aimed at the target all through the turn.
class SniperRifleAimAssist : public AimAssistBase {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "SniperRifle"; }
    float Range() override;
    void ShootForward() override;
    void AimStep(float time) override;
    void Shoot() override;

private:
    void ChargeAndAim();
    SniperRifle* _rifle = nullptr;
};

// The salvo rifle's: the spread beam aimed through the turn, the salvo at its end.
class TripleSniperRifleAimAssist : public AimAssistBase {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "TripleSniperRifle"; }
    float Range() override;
    void ShootForward() override;
    void AimStep(float time) override;
    void Shoot() override;

private:
    void AimLine();
    TripleSniperRifle* _rifle = nullptr;
};

// The automatic rifle's: as the salvo rifle's, with one shot at the end.
class AutomaticSniperRifleAimAssist : public AimAssistBase {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "AutomaticSniperRifle"; }
    float Range() override;
    void ShootForward() override;
    void AimStep(float time) override;
    void Shoot() override;

private:
    void AimLine();
    AutomaticSniperRifle* _rifle = nullptr;
};

// The bazooka's and the grenade guns': the aimed distance sweeps out to the target over the
// turn; with no target the shot lands at 0.8 of the gun's range ahead.
class TrajectoryAimAssist : public AimAssistBase {
protected:
    bool Accept(Weapon* gun) override;
    const char* Kind() const override { return "IExplGunAimAssistable"; }
    float Range() override;
    void ShootForward() override;
    void AimStep(float time) override;
    void Shoot() override;

private:
    void Aim(float offset, float angle);
    IExplGunAimAssistable* _explGun = nullptr;
};

}  // namespace Tolvern::Weapon
