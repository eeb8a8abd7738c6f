#pragma once
// The aims a gun holds before its owner's linker binds a real one: plain objects whose
// operations do nothing and whose reads give zero, except that the sniper ones refuse to give
// beam points they never computed.
#include "weapons/IAim.h"

namespace Tolvern::Weapon {

class EmptyAim : public IGunAim {
public:
    void ShowAim() override {}
    void UpdateAim() override {}
    void HideAim() override {}
};

class EmptyBazookaAim : public IBazookaAim {
public:
    float StartAngle() override { return _startAngle; }
    void UpdateAim(float, engine::Vector3, float, bool) override {}
    void SetPlayerTransform(engine::Transform*) override {}
    void SetMinMaxDistance(float, float) override {}
    void ShowAim(engine::Vector3, float, bool) override {}
    void HideAim() override {}
    engine::Vector3 EndPosition() override { return _endPosition; }
    void SetBarrelTransform(engine::Transform*) override {}

private:
    float _startAngle = 0;  // nothing sets them
    engine::Vector3 _endPosition;
};

class EmptyGrenadeGunAim : public IGrenadeGunAim {
public:
    float StartAngle() override { return _startAngle; }
    void UpdateAim(float, engine::Vector3, float, bool) override {}
    void SetIsExtraTransparent(bool) override {}
    void SetPlayerTransform(engine::Transform*) override {}
    void SetMinMaxDistance(float, float) override {}
    void ShowAim(engine::Vector3, float, bool) override {}
    void HideAim() override {}
    Parabaloid::ParabaloidSettings GetPbSettings() override { return {}; }

private:
    float _startAngle = 0;
};

// Reading a beam point throws NotImplementedException; guns read them only once a real aim
// is bound.
class EmptySniperRifleAim : public ISniperRifleAim {
public:
    engine::Vector3 StartPosition() override;
    engine::Vector3 EndPosition() override;
    void SetIsExtraTransparent(bool) override {}
    // Logs the warning "EmptySniperRifleAim".
    void SetBarrelTransform(engine::Transform*) override;
    void SetMAxDistance(float) override {}
    void ShowAim(float, bool) override {}
    void UpdateAim(float, bool) override {}
    void HideAim() override {}
};

class EmptyAutomaticSniperRifleAim : public IAutomaticSniperRifleAim {
public:
    engine::Vector3 StartPosition() override;
    engine::Vector3 EndPosition() override;
    engine::Vector3 Direction() override;
    void SetAimRange(float, float) override {}
    void UpdateAimRange() override {}
    void UpdateDirectionByStep(int, int) override {}
    void SetIsExtraTransparent(bool) override {}
    // Logs the warning "EmptySniperRifleAim".
    void SetBarrelTransform(engine::Transform*) override;
    void SetMAxDistance(float) override {}
    void ShowAim(float, bool) override {}
    void UpdateAim(float, bool) override {}
    void HideAim() override {}
};

}  // namespace Tolvern::Weapon
