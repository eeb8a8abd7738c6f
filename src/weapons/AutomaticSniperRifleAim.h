#pragma once
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IAim.h"

namespace engine {
class LineRenderer;
}

namespace Tolvern::Weapon {

// The spread beam of the automatic and triple rifles: the sniper beam with its start slid along
// the barrel and its direction turned about the vertical, at random or by volley step.
class AutomaticSniperRifleAim : public engine::Behaviour, public IAutomaticSniperRifleAim {
public:
    int _hitLayers = ~0;  // scene value

    engine::Vector3 StartPosition() final { return _startPosition; }
    engine::Vector3 EndPosition() final { return _endPosition; }
    // Zero when start and end are 0.00001 or less apart.
    engine::Vector3 Direction() final;
    void SetAimRange(float positionRange, float directionRange) final;
    // New random slide and turn, each within its range, both ends included.
    void UpdateAimRange() final;
    // The turn of shot `step` of a volley of `stepCount` (at least 2): evenly from -range to +range.
    void UpdateDirectionByStep(int step, int stepCount) final;
    void SetBarrelTransform(engine::Transform* t) final { _barrelTransform = t; }
    void SetMAxDistance(float distance) final { _maxDistance = distance; }
    void SetIsExtraTransparent(bool) override {}
    void ShowAim(float, bool) override {}
    void UpdateAim(float, bool) override {}
    void HideAim() override {}
    virtual void CalculateLine();
    float Distance() const { return (_endPosition - _startPosition).magnitude(); }
    float PositionOffset() const { return _positionOffset; }
    float DirectionOffset() const { return _directionOffset; }

protected:
    engine::RaycastHit _hit;
    engine::Transform* _barrelTransform = nullptr;
    float _maxDistance = 0;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    float _positionRange = 0;
    float _directionRange = 0;  // degrees
    float _positionOffset = 0;
    float _directionOffset = 0;  // degrees
};

// The player's spread beam: drawn along the unturned barrel, its end widened to cover the arc of
// the whole turn range.
class AutomaticSniperRiflePlayerAim : public AutomaticSniperRifleAim {
public:
    engine::LineRenderer* _line = nullptr;  // scene values
    engine::Color _shootColor = engine::Color::white;
    engine::Color _RechargeColor = engine::Color::grey;

    void SetIsExtraTransparent(bool extra) override;
    void ShowAim(float radius, bool canShoot) override;
    void UpdateAim(float radius, bool canShoot) override;
    void HideAim() override;
    void CalculateLine() override;

private:
    void Draw(float radius, bool canShoot);
};

class AutomaticSniperRfileBotAim : public AutomaticSniperRifleAim {
public:
    void ShowAim(float, bool) override { CalculateLine(); }
    void UpdateAim(float, bool) override { CalculateLine(); }
};

}  // namespace Tolvern::Weapon
