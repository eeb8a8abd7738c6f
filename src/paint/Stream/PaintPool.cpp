/*
 * Hands paint units out of a queue and takes them back, keeping object, mover and trigger switched
 * together.
 */
#include "paint/Stream/PaintPool.h"

#include "engine/scene/GameObject.h"
#include "paint/Stream/PaintUnit.h"

namespace Tolvern {

void PaintPool::GeneratePaint(std::function<PaintUnit*()> factory) { _pool.Prefabricate(_amount, std::move(factory)); }

PaintUnit* PaintPool::RequestPaint(engine::Vector3 position) {
    PaintUnit* unit = _pool.Get();
    if (!unit) return nullptr;
    unit->gameObject()->SetActive(true);
    if (unit->PaintUnitMover()) unit->PaintUnitMover()->SetPosition(position);
    // Awake turns both mover and trigger off, so enabling has to follow any Awake that the
    // activation sets off.
    unit->EnableUnit(true);
    return unit;
}

void PaintPool::ReturnPaint(PaintUnit* unit) {
    if (!unit) return;
    unit->EnableUnit(false);
    if (unit->PaintUnitMover()) unit->PaintUnitMover()->SetPosition(engine::Vector3::zero);
    unit->gameObject()->SetActive(false);
    _pool.Put(unit);
}

}  // namespace Tolvern
