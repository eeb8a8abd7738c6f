/*
 * Computes the two ends of the sniper beam and draws them as a line for the player. The base
 * CalculateLine casts the ray and stores the ends; the player's override calls it first and then
 * copies them to the line. ShowAim and UpdateAim both set colour and width through Draw before
 * recalculating, and the rifle reads the stored ends afterwards.
 */
#include "weapons/SniperRifleAim.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

void SniperRifleAim::CalculateLine() {
    // Without a barrel the ends keep their previous values.
    if (!_barrelTransform) return;
    const engine::Vector3 origin = _barrelTransform->position();
    const engine::Vector3 right = _barrelTransform->right();
    _startPosition = origin;
    if (engine::Physics::Raycast(origin, right, &_hit, _maxDistance, _hitLayers))
        _endPosition = _hit.point;
    else
        _endPosition = _startPosition + right * _maxDistance;
}

// Changes the stored colours alone; the line shows the new alpha at the next Draw.
void SniperRiflePlayerAim::SetIsExtraTransparent(bool extra) {
    const float a = extra ? 0.3f : 0.5f;
    _shootColor.a = a;
    _RechargeColor.a = a;
}

void SniperRiflePlayerAim::Draw(float radius, bool canShoot) {
    if (!_line) return;
    if (auto m = _line->material()) m->SetColor("_Color", canShoot ? _shootColor : _RechargeColor);
    _line->startWidth = radius;
}

void SniperRiflePlayerAim::ShowAim(float radius, bool canShoot) {
    Draw(radius, canShoot);
    if (_line) _line->enabled = true;
    CalculateLine();
}

void SniperRiflePlayerAim::UpdateAim(float radius, bool canShoot) {
    Draw(radius, canShoot);
    CalculateLine();
}

void SniperRiflePlayerAim::HideAim() {
    if (_line) _line->enabled = false;
}

void SniperRiflePlayerAim::CalculateLine() {
    SniperRifleAim::CalculateLine();
    if (!_line) return;
    // A line needs two points before both can be set; one that already has more keeps its count.
    if (_line->positionCount() < 2) _line->SetPositionCount(2);
    _line->SetPosition(0, _startPosition);
    _line->SetPosition(1, _endPosition);
}

}  // namespace Tolvern::Weapon
