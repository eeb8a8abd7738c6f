#pragma once
// The paint roller: a gun without projectiles. Once its holder starts a drag it rolls a strip of
// paint onto the platforms and scenery under it at a fixed interval, for as long as it is
// activated (nothing turns painting off again), while its cylinder turns with the distance
// travelled and its head tilts to follow the ground. The strips are drawn at once by the line
// painter: they mark no territory and deal no damage. No bot is given a roller.
#include <array>

#include "core/Team.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRenderer.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {

// The roller's head and cylinder: the head tilts by the ground under the probe point, the
// cylinder rolls with the probe's sideways travel.
class RollerRotator : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _rayPointTransform = nullptr;
    engine::Transform* _rollerTransform = nullptr;
    engine::Transform* _rollerCylinderTransform = nullptr;
    float _rollerRadius = 0.3f;
    int _layer = ~0;
    float _rotateSpeed = 120;  // degrees per unit of travel

    void Init();
    void StartRotate();
    void CalculateAngle();
    void Rotate(engine::Vector3 direction);
    float Angle() const { return _currentAngle; }
    float XRotation() const { return _currentXRotation; }
    engine::Vector3 StartPoint() const;

private:
    float _currentAngle = 0;
    float _currentXRotation = 0;
    engine::Vector3 _previousPosition;
    float _radius = 0;
    engine::RaycastHit _hit;
};

// Finds the surfaces under the roller and paints a strip on each.
class RollerCollider : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _barrel = nullptr;
    float _rollerHardness = 0.34f;
    int _collideLayer = ~0;

    ::Tolvern::Team _team = ::Tolvern::Team::Team1;

    void Init() {}
    // The damage is not used.
    void Paint(float radius, float damage, float rollerAngle);
    float Length() const { return _lenght; }

private:
    std::array<engine::Collider*, 10> _collidedObjects{};
    float _lenght = 5.1f;
    float _radius = 0;
};

class PaintRoller : public Weapon {
public:
    // --- template values
    RollerRotator* _rollerRotator = nullptr;
    RollerCollider* _collider = nullptr;
    bool _isPaint = false;
    float _radius = 1;
    float _drawFrequency = 0.1f;

    bool IsPainting() const { return _isPaint; }
    float DrawTime() const { return _drawTime; }

    const char* MissingPart() const override {
        return !_rollerRotator ? "roller rotator" : !_collider ? "roller collider" : nullptr;
    }
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override {}
    void OnStartDrag() override { StartAim(); }
    void OnStopDrag() override { StopAim(); }

protected:
    void Update() override;

private:
    float _drawTime = 0;
};

// The roller's gun renderer: it wears no team colour and no outline.
class PaintRollerRenderer : public WeaponRenderer {
public:
    void SetTeamColor(::Tolvern::Team) override {}
    void SetSelected() override {}
    void SetUnSelected() override {}
};

}  // namespace Tolvern::Weapon
