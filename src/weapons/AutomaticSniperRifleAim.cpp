/*
 * Computes a shot line from a barrel and two offsets, and draws the player's view of it. A ray
 * along the barrel finds the end, one offset slides the start, and the other turns the line about
 * the vertical. New offsets reach the line only at the next CalculateLine. The drawn beam follows
 * the unturned barrel and shows the possible spread, not the exact line of a shot.
 */
#include "weapons/AutomaticSniperRifleAim.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

engine::Vector3 AutomaticSniperRifleAim::Direction() {
    const engine::Vector3 d = _endPosition - _startPosition;
    const float len = d.magnitude();
    return len > 0.00001f ? d / len : engine::Vector3::zero;
}

void AutomaticSniperRifleAim::SetAimRange(float positionRange, float directionRange) {
    _positionRange = positionRange;
    _directionRange = directionRange;
}

void AutomaticSniperRifleAim::UpdateAimRange() {
    _positionOffset = engine::Random::Range(-_positionRange, _positionRange);
    _directionOffset = engine::Random::Range(-_directionRange, _directionRange);
}

// With a range of 10 and 5 shots, steps 0, 1, 2 and 4 give -10, -5, 0 and 10. The slide is left
// unchanged.
void AutomaticSniperRifleAim::UpdateDirectionByStep(int step, int stepCount) {
    _directionOffset = static_cast<float>(step) / static_cast<float>(stepCount - 1) * 2 * _directionRange -
                       _directionRange;
}

void AutomaticSniperRifleAim::CalculateLine() {
    if (!_barrelTransform) return;
    const engine::Vector3 origin = _barrelTransform->position();
    const engine::Vector3 right = _barrelTransform->right();
    _startPosition = origin + right * _positionOffset;
    // The ray leaves from the barrel itself, not from the slid start.
    engine::Vector3 end;
    // On a miss the line is exactly _maxDistance long. On a hit the slide shortens it: a hit 8
    // from the barrel with a slide of 0.5 leaves 7.5.
    if (engine::Physics::Raycast(origin, right, &_hit, _maxDistance, _hitLayers))
        end = _hit.point;
    else
        end = _startPosition + right * _maxDistance;
    // Turning about the start keeps the length. The turned line is not cast again, so its end need
    // not lie on a surface.
    _endPosition = _startPosition + engine::Quaternion::AngleAxis(_directionOffset, engine::Vector3::up) *
                                        (end - _startPosition);
}

// Changes only the stored colours; the line takes them at the next Draw.
void AutomaticSniperRiflePlayerAim::SetIsExtraTransparent(bool extra) {
    const float a = extra ? 0.3f : 0.5f;
    _shootColor.a = a;
    _RechargeColor.a = a;
}

// The end width is the arc of the full turn range plus the radius: length 10, range 9 degrees and
// radius 0.4 give 10 * pi * 18 / 180 + 0.4, about 3.54.
void AutomaticSniperRiflePlayerAim::Draw(float radius, bool canShoot) {
    if (!_line) return;
    if (auto m = _line->material()) m->SetColor("_Color", canShoot ? _shootColor : _RechargeColor);
    _line->startWidth = radius;
    // The length of the previous calculation.
    _line->endWidth = Distance() * 3.1415927f * (_directionRange * 2 / 180) + radius;
}

void AutomaticSniperRiflePlayerAim::ShowAim(float radius, bool canShoot) {
    Draw(radius, canShoot);
    if (_line) _line->enabled = true;
    CalculateLine();
}

void AutomaticSniperRiflePlayerAim::UpdateAim(float radius, bool canShoot) {
    Draw(radius, canShoot);
    CalculateLine();
}

void AutomaticSniperRiflePlayerAim::HideAim() {
    if (_line) _line->enabled = false;
}

void AutomaticSniperRiflePlayerAim::CalculateLine() {
    AutomaticSniperRifleAim::CalculateLine();
    if (!_line || !_barrelTransform) return;
    // Both points must exist before they can be set.
    if (_line->positionCount() < 2) _line->SetPositionCount(2);
    const engine::Vector3 barrel = _barrelTransform->position();
    _line->SetPosition(0, barrel);
    _line->SetPosition(1, barrel + _barrelTransform->right() * Distance());
}

}  // namespace Tolvern::Weapon
