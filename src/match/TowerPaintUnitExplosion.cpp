/*
 * Fills _units with inactive copies of one template and later switches them on together. Init has
 * to run before MakeExplosion, which otherwise finds an empty list; another Init adds copies to
 * those already there.
 */
#include "match/TowerPaintUnitExplosion.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void TowerPaintUnitExplosion::Init() {
    if (!_unitTemplate) {
        engine::Debug::LogError("TowerPaintUnitExplosion: no unit template \"" + _unitTemplate.name() + "\"");
        return;
    }
    // A negative count is taken as 0, since the cast would turn it into a huge size.
    _units.reserve(_units.size() + static_cast<size_t>(std::max(_unitsCount, 0)));
    for (int i = 0; i < _unitsCount; ++i) {
        engine::GameObject* unit = engine::Instantiate(_unitTemplate, transform());
        unit->SetActive(false);
        auto* marker = unit->GetComponent<TowerPaintUnit>();
        if (!marker) {
            engine::Debug::LogError("TowerPaintUnitExplosion: the unit template \"" + _unitTemplate.name() +
                                    "\" has no TowerPaintUnit");
            engine::Object::DestroyImmediate(unit);
            return;
        }
        _units.push_back(marker);
    }
}

void TowerPaintUnitExplosion::MakeExplosion() {
    for (TowerPaintUnit* unit : _units)
        if (unit) unit->gameObject()->SetActive(true);
}

engine::Vector3 TowerPaintUnitExplosion::GetRandomDirection() const {
    // The integer Range leaves out its upper end, so i and k are each -1 or 0.
    const int i = engine::Random::Range(-1, 1);
    const int k = engine::Random::Range(-1, 1);
    return {static_cast<float>(i), _unitUpForce, static_cast<float>(k)};
}

}  // namespace Tolvern
