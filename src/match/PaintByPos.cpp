/*
 * Stamps one circle for each configured spot when the component starts, and logs whatever the
 * scene left unset.
 */
#include "match/PaintByPos.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

void PaintByPos::Start() {
    if (_paintable == nullptr) {
        engine::Debug::LogError("PaintByPos on " + gameObject()->name() + ": no paintable to paint");
        return;
    }
    for (size_t i = 0; i < _positions.size(); ++i) {
        if (_positions[i] == nullptr) {
            engine::Debug::LogError("PaintByPos on " + gameObject()->name() + ": spot " + std::to_string(i) +
                                    " is not set");
            // One missing spot does not stop the others.
            continue;
        }
        const engine::Vector3 p = _positions[i]->position();
        // The same point is passed as current and previous position, so the stamp involves no
        // movement.
        _paintable->DrawCircle(_paintSet, Team::Team1, p, p, kRadius);
    }
}

}  // namespace Tolvern
