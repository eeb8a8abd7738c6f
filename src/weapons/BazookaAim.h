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

// The bazooka's aim: the aim offset (0..1) becomes a distance between the gun's minimum and
// maximum along the shooter's forward direction; the variants drop that point onto the ground.
class BazookaAim : public engine::Behaviour, public IBazookaAim {
public:
    // --- scene values
    float _endPositionOffset = 0;  // height added to the end the gun reads
    float _startAngle = 0;         // the torso pitch while aiming
    int _layerMask = ~0;           // layers of the ground ray

    virtual void Init() {}
    virtual void CalculateLine() {}
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
    void HideAim() override {}

    void SetPlayerTransform(engine::Transform* t) final { _playerTransform = t; }
    void SetMinMaxDistance(float minDistance, float maxDistance) final;
    engine::Vector3 EndPosition() final { return _endPosition + engine::Vector3(0, _endPositionOffset, 0); }
    void SetBarrelTransform(engine::Transform* t) final { _barrelTransform = t; }
    float StartAngle() final { return _startAngle; }

    float CurrentDistance() const { return _currentDistance; }
    engine::Vector3 RawEndPosition() const { return _endPosition; }

protected:
    engine::RaycastHit _hit;
    engine::Transform* _barrelTransform = nullptr;  // stored, not read
    float _maxDistance = 17;                        // stored, not read
    engine::Vector3 _startPosition;                 // nothing sets it
    engine::Vector3 _endPosition;
    engine::Transform* _playerTransform = nullptr;
    float _maxDist = 17;
    float _minDist = 6;
    float _currentDistance = 0;
    float _distanceRange = 11;

    void UpdateDistance(float aimOffset) { _currentDistance = _minDist + (_maxDist - _minDist) * aimOffset; }
    void CalculateEndPosition();
};

// The player's bazooka aim: a ground circle scaled to the blast, kept inside the camera's view,
// coloured by the recharge.
class BazookaPlayerAim : public BazookaAim {
public:
    // --- scene values
    engine::Transform* _circleTransform = nullptr;
    engine::LineRenderer* _line = nullptr;
    engine::MeshRenderer* _circleRenderer = nullptr;
    float _circleOffset = 2;
    engine::Color _circleShootColor = engine::Color::white;
    engine::Color _circleRechargeColor = engine::Color::grey;

    // Takes the level camera of the cameras controller.
    void Init() override;
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
    // The line from the (never set) start to the previous frame's end.
    void CalculateLine() override;
    void HideAim() override;
    void SetShootColor() { SetColor(_circleShootColor); }
    void SetRechargeColor() { SetColor(_circleRechargeColor); }

private:
    void Draw(float radius, bool canShoot);
    void SetColor(const engine::Color& c);
    void CalculateEndPositionWithClamp();
    engine::Camera* _camera = nullptr;
    engine::Transform* _cameraTransform = nullptr;
};

// A bot's bazooka aim: computed only.
class BazookaBotAim : public BazookaAim {
public:
    void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) override;
    void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) override;
};

}  // namespace Tolvern::Weapon
