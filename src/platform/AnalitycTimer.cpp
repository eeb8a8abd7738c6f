/*
 * Adds each frame's scaled delta time to two counters while switched on; starting zeroes both,
 * while a reset alone leaves the on/off state as it was.
 */
#include "platform/AnalitycTimer.h"

#include "engine/time/Time.h"

namespace Tolvern {

float AnalitycTimer::StageTime() {
    const float stage = _stageTime;
    _stageTime = 0;
    return stage;
}

void AnalitycTimer::StartTimer() {
    ResetTimer();
    _isEnable = true;
}

void AnalitycTimer::ResetTimer() {
    _levelTime = 0;
    _stageTime = 0;
}

void AnalitycTimer::Update() {
    if (!_isEnable) return;
    _levelTime += engine::Time::deltaTime();
    _stageTime += engine::Time::deltaTime();
}

}  // namespace Tolvern
