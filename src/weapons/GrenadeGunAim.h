#pragma once
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IAim.h"

namespace engine {
class Camera;
class LineRenderer;
class MeshRenderer;
}  // namespace engine

namespace Tolvern::Weapon {

// The grenade guns' aim: a distance along the shooter's forward direction dropped onto the
// ground, and the parabola from the barrel to it, whose apex rises from nearly flat at the
// minimum distance to _maxHeight at the maximum.
class GrenadeGunAim : public engine::Behaviour, public IGrenadeGunAim {
public:
    // --- scene values
    int _pointsCount = 10;  // points of the drawn parabola, at least 2
    float _maxHeight = 4;   // apex at the maximum distance
    int _layerMask = ~0;    // layers of the ground ray

    virtual void Init() {}
    void SetIsExtraTransparent(bool) override {}
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
    void HideAim() override {}

    void SetPlayerTransform(engine::Transform* t) final { _playerTransform = t; }
    void SetMinMaxDistance(float minDistance, float maxDistance) final;
    Parabaloid::ParabaloidSettings GetPbSettings() final;
    float StartAngle() final { return _startAngle; }

    // Fits the parabola from `startPos` to the current end point and the launch angle.
    void CalculateParabaloid(engine::Vector3 startPos);
    // A remote player's grenade rebuilt from its two points, with apex height 5. The points must
    // differ horizontally (the curve divides by the distance).
    static Parabaloid::ParabaloidSettings CalculateParabaloid(engine::Vector3 startPos, engine::Vector3 endPos);

    float CurrentDistance() const { return _currentDistance; }
    float CurrentHeight() const { return _currentHeight; }

protected:
    float _maxDist = 17;
    float _heightDiff = 0;
    float _distance = 0;
    float _currentHeight = 0;
    float _startAngle = 0;
    float _step = 0;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    engine::RaycastHit _hit;
    engine::Transform* _playerTransform = nullptr;
    float _minDist = 6;
    float _currentDistance = 0;
    float _distanceRange = 11;

    void UpdateDistance(float aimOffset) { _currentDistance = _minDist + (_maxDist - _minDist) * aimOffset; }
    void CalculateEndPosition();
};

// The player's grenade aim: the dotted parabola and the ground circle, kept inside the camera's
// view and coloured by the recharge.
class GrenadeGunPlayerAim : public GrenadeGunAim {
public:
    // --- scene values
    engine::LineRenderer* _line = nullptr;
    engine::Transform* _circleTransform = nullptr;
    engine::MeshRenderer* _circleRenderer = nullptr;
    float _circleOffset = 2;
    engine::Color _lineShootColor = engine::Color::white;
    engine::Color _lineRechargeColor = engine::Color::grey;
    engine::Color _circleShootColor = engine::Color::white;
    engine::Color _circleRechargeColor = engine::Color::grey;

    // The point step, the level camera and the line's point count.
    void Init() override;
    // Shoot colours' alpha: the line 0.3 when extra, else 0.5; the circle 0.5, else 1.
    void SetIsExtraTransparent(bool extra) override;
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
    void HideAim() override;
    void SetShootColor();
    void SetRechargeColor();
    // The dotted line: the start, the curve at i / N for i = 1 .. N - 2, the end.
    void CalculateLine();
    // The record for an offset without drawing (the ground found the bots' way).
    Parabaloid::ParabaloidSettings GetParabaloidOnly(float aimOffset, engine::Vector3 startPos);

private:
    void Draw(float radius, bool canShoot);
    void CalculateEndPositionWithClamp();
    engine::Camera* _camera = nullptr;
    engine::Transform* _cameraTransform = nullptr;
};

// A bot's grenade aim: computed only.
class GrenadeGunBotAim : public GrenadeGunAim {
public:
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
};

}  // namespace Tolvern::Weapon
