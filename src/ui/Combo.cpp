#include "ui/Combo.h"

#include "engine/time/Time.h"

namespace Tolvern {

void Combo::Kill() {
    const float now = engine::Time::time();
    _comboCount = _comboCount > 0 && now - _lastKillTime <= _comboDuration ? _comboCount + 1 : 1;
    _lastKillTime = now;
}

void Combo::ClearCombo() {
    _comboCount = 0;
}

}  // namespace Tolvern
