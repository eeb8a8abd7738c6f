#pragma once
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IAim.h"

namespace engine {
class LineRenderer;
}

namespace Tolvern::Weapon {

// The sniper beam: a ray along the barrel's right axis that stops at the first hit layer, or
// _maxDistance along when nothing is hit.
class SniperRifleAim : public engine::Behaviour, public ISniperRifleAim {
public:
    int _hitLayers = ~0;  // scene value

    engine::Vector3 StartPosition() final { return _startPosition; }
    engine::Vector3 EndPosition() final { return _endPosition; }
    void SetBarrelTransform(engine::Transform* t) final { _barrelTransform = t; }
    void SetMAxDistance(float distance) final { _maxDistance = distance; }
    void SetIsExtraTransparent(bool) override {}
    void ShowAim(float, bool) override {}
    void UpdateAim(float, bool) override {}
    void HideAim() override {}
    virtual void CalculateLine();
    float Distance() const { return (_endPosition - _startPosition).magnitude(); }

protected:
    engine::RaycastHit _hit;
    engine::Transform* _barrelTransform = nullptr;
    float _maxDistance = 0;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
};

// The player's beam, drawn as a line whose start width is the shot's radius.
class SniperRiflePlayerAim : public SniperRifleAim {
public:
    engine::LineRenderer* _line = nullptr;  // scene values
    engine::Color _shootColor = engine::Color::white;
    engine::Color _RechargeColor = engine::Color::grey;

    // Alpha 0.3 on both colours when extra transparent, else 0.5.
    void SetIsExtraTransparent(bool extra) override;
    void ShowAim(float radius, bool canShoot) override;
    void UpdateAim(float radius, bool canShoot) override;
    void HideAim() override;
    void CalculateLine() override;

private:
    void Draw(float radius, bool canShoot);
};

// A bot's beam: computed only.
class SniperRifleBotAim : public SniperRifleAim {
public:
    void ShowAim(float, bool) override { CalculateLine(); }
    void UpdateAim(float, bool) override { CalculateLine(); }
};

// The scene's placeholder for the bots' sniper aim pool; it does nothing itself.
class SniperRifleBotAimPool : public engine::Behaviour {};

}  // namespace Tolvern::Weapon
