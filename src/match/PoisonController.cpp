/*
 * Shrinks the safe circle and applies it to loot and roaming points. PreparePoison sets the centre
 * and full radius, and Update does nothing until the poison is enabled. Each frame the radius
 * moves first, because the fog and the IsPointInPoison tests after it all depend on that value.
 */
#include "match/PoisonController.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/MovePoint.h"
#include "match/PoisonRender.h"
#include "match/RBBox.h"
#include "match/RBBoxToken.h"
#include "match/Targets.h"

namespace Tolvern {

void PoisonController::PreparePoison() {
    _centre = _centrePoint ? _centrePoint->position() : transform()->position();
    _compressTime = 0;
    _currentRadius = _maxRadius;
    // Share of the whole shrink done per second: 0.01 for 100 s. A duration of 0 or less shrinks
    // in one second.
    _zoneSpeed = _duration > 0 ? 1 / _duration : 1;
    if (_poisonRender) _poisonRender->UpdateRadius(_currentRadius);
}

void PoisonController::AddMovePoints(const std::vector<MovePoint*>& points) {
    _movePoints.assign(points.begin(), points.end());
}

void PoisonController::AddPaintables(const std::vector<PaintableObject*>& paintables) {
    if (_poisonRender) _poisonRender->AddPaintables(paintables);
}

void PoisonController::Update() {
    if (!_enablePoison) return;
    if (_enableCompression) {
        // Progress runs from 0 to 1 and stops there, holding the smallest radius. From 100 to 20,
        // a progress of 0.5 gives 60.
        _compressTime = std::min(_compressTime + engine::Time::deltaTime() * _zoneSpeed, 1.0f);
        _currentRadius = _maxRadius + (_minRadius - _maxRadius) * _compressTime;
    }
    if (_poisonRender) _poisonRender->UpdateRadius(_currentRadius);

    const auto& loot = Targets::_().LootBoxes();
    // Marking a box or token may touch the live list, so the loop walks a copy.
    _lootCopy.clear();
    for (int i = 0; i < loot.Count(); ++i) _lootCopy.push_back(loot[i]);
    for (ITargetable* target : _lootCopy) {
        if (!IsPointInPoison(target->GetTargetPosition())) continue;
        if (target->GetTargetType() == TargetType::RBToken) {
            if (auto* token = dynamic_cast<RBBoxToken*>(target)) token->IsInZone = true;
        } else if (auto* box = dynamic_cast<RBBox*>(target)) {
            box->IsInZone = true;
        }
    }

    // The index moves on only past a kept point, since an erase slides the next one into its
    // place. Points that no longer exist are dropped too.
    for (size_t i = 0; i < _movePoints.size();) {
        MovePoint* point = _movePoints[i].Get();
        if (point && !IsPointInPoison(point->Position())) {
            ++i;
            continue;
        }
        if (point) point->SetEnabled(false);
        _movePoints.erase(_movePoints.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Tolvern
