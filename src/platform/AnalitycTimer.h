#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The level and stage time that the analytics reports carry, in scaled game time.
class AnalitycTimer : public engine::Behaviour {
public:
    // Seconds since the last start or reset.
    float LevelTime() const { return _levelTime; }
    // Seconds since it was last read; reading restarts it.
    float StageTime();
    void StartTimer();
    void ResetTimer();
    void StopTimer() { _isEnable = false; }

    void Update() override;

private:
    float _levelTime = 0;
    float _stageTime = 0;
    bool _isEnable = false;
};

}  // namespace Tolvern
