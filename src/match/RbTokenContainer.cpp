/*
 * Drops power tokens from a pool and takes them back after pickup. The container listens to the
 * shared box-break event from Awake to OnDestroy. Box breaks and plain positions both end up as a
 * start, an end and a peak height, which DropToken applies to a pooled token before starting its
 * fall. GenerateTokens connects the pickup callback that returns tokens to the pool, so it belongs
 * before the first drop.
 */
#include "match/RbTokenContainer.h"

#include <algorithm>

#include "core/Layers.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/RBBox.h"
#include "match/RBBoxToken.h"
#include "match/RBTokenDrop.h"

namespace Tolvern {

// The landing spot keeps this point's own height and varies only sideways. The peak counts from
// the start: a start at height 1 with a drop height of 2 tops out at 3. The return type is fully
// qualified because the method's name hides the type's.
TokenDropData TokenDropPoint::TokenDropData() const {
    const engine::Vector3 start = _startPoint ? _startPoint->position() : transform()->position();
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    ::Tolvern::TokenDropData record;
    record.MaxHeight = start.y + _dropHeight;
    record.StartPosition = start;
    record.EndPosition = transform()->position() + engine::Vector3(c.x * _radius, 0, c.y * _radius);
    return record;
}

void RbTokenContainer::Awake() {
    // The cast picks the box overload out of the three named DropTokens; OnDestroy has to name the
    // same one to remove it.
    RBBox::OnLootboxDestroyed.Add(this, static_cast<void (RbTokenContainer::*)(RBBox*)>(&RbTokenContainer::DropTokens));
}

void RbTokenContainer::OnDestroy() {
    // The event is static and outlives the container, so a handler left on it would be called on a
    // destroyed object.
    RBBox::OnLootboxDestroyed.Remove(this,
                                     static_cast<void (RbTokenContainer::*)(RBBox*)>(&RbTokenContainer::DropTokens));
}

void RbTokenContainer::GenerateTokens() {
    _tokenPool.GenerateItems([this](RBBoxToken* token) {
        if (token) token->_onPickUp.Set(this, &RbTokenContainer::OnTokenPickUp);
    }, transform());
}

void RbTokenContainer::OnTokenPickUp(RBBoxToken* token) {
    _tokenPool.ReturnItem(token);
}

void RbTokenContainer::DropTokens(int count, engine::Vector3 position) {
    for (int i = 0; i < count; ++i) {
        TokenDropData record;
        record.EndPosition = FindDropPoint(0, position);
        record.MaxHeight = position.y + kPointDropHeight;
        record.StartPosition = position;
        DropToken(record);
    }
}

void RbTokenContainer::DropTokens(int count, const std::vector<TokenDropPoint*>& dropPoints) {
    // A count above the number of points is cut down to it. A null point uses up its turn: with a
    // count of 1 and a null first point, nothing drops.
    const int n = std::min(count, static_cast<int>(dropPoints.size()));
    for (int i = 0; i < n; ++i)
        if (dropPoints[static_cast<size_t>(i)]) DropToken(dropPoints[static_cast<size_t>(i)]->TokenDropData());
}

void RbTokenContainer::DropTokens(RBBox* box) {
    // Only the first drop point is used, and a box without points drops nothing.
    DropTokens(1, box->DropPoints());
}

engine::Vector3 RbTokenContainer::FindDropPoint(int attempt, engine::Vector3 position) const {
    // A caller passing kLandingTries as the attempt skips the search and gets the position back.
    for (; attempt < kLandingTries; ++attempt) {
        const engine::Vector2 c = engine::Random::insideUnitCircle();
        const float length = c.magnitude();
        // Normalising leaves the circle draw to choose just the direction, with the distance drawn
        // separately. A draw too close to the centre has no direction, so its ray goes down right
        // over the position.
        const engine::Vector2 direction = length > 1e-5f ? c / length : engine::Vector2(0, 0);
        const float distance = engine::Random::Range(2.0f, 5.0f);
        const engine::Vector3 from = position + engine::Vector3(direction.x * distance, 20, direction.y * distance);
        engine::RaycastHit hit;
        // The ray starts 20 above and is 30 long, so it finds ground down to 10 below the
        // position. A hit on another layer counts as a failed try.
        if (engine::Physics::Raycast(from, engine::Vector3::down, &hit, 30) && hit.collider &&
            hit.collider->gameObject()->layer() == Layers::PaintPlatformLayer())
            return hit.point;
    }
    return position;
}

void RbTokenContainer::DropToken(const TokenDropData& record) {
    RBBoxToken* token = _tokenPool.RequestItem();
    // When the pool hands out nothing, this drop is skipped silently.
    if (!token) return;
    // A token the zone reached in an earlier drop is a fresh loot target wherever it lands now.
    token->IsInZone = false;
    token->transform()->SetPosition(record.StartPosition);
    // Switching on comes after the placing, so the token does not appear at its old spot, and
    // before StartDrop, because RBTokenDrop's OnEnable clears the drop flags and would cancel the
    // fall.
    token->gameObject()->SetActive(true);
    if (RBTokenDrop* drop = token->RBTokenDrop()) drop->StartDrop(record.StartPosition, record.EndPosition, record.MaxHeight);
}

void RBLootBoxController::DropTokens(RBBox* box) {
    if (_tokenContainer) _tokenContainer->DropTokens(1, box->DropPoints());
}

void RBLootBoxController::ClearLootBoxes() {
    // Writes a log line and leaves the boxes as they are.
    engine::Debug::Log("CacheController.ClearRBLootBoxes();");
}

}  // namespace Tolvern
