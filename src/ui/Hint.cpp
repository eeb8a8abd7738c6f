/*
 * Moves a shown fraction towards 0 or 1 and scales the hint by it.
 */
#include "ui/Hint.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void Hint::Awake() { Apply(); }

void Hint::Enable(bool on) { _isEnabled = on; }

void Hint::Update() {
    const float target = _isEnabled ? 1.f : 0.f;
    // Exact comparison works because the clamp below lands on exactly 0 or 1.
    if (_shown == target) return;
    const float step = _duration > 0 ? engine::Time::deltaTime() / _duration : 1.f;
    _shown = _isEnabled ? std::min(_shown + step, 1.f) : std::max(_shown - step, 0.f);
    Apply();
}

void Hint::Apply() { transform()->SetLocalScale(_shownScale * _shown); }

}  // namespace Tolvern
