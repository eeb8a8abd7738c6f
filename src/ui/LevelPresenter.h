#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "match/Level.h"

namespace Tolvern {

// The level fly-over. Until its camera path exists the flight takes a fixed time: it ends
// `_presentSeconds` of scaled time after it started, whatever the number of points.
class LevelPresenter : public engine::Behaviour {
public:
    static constexpr float kPresentSeconds = 3;

    // --- scene values
    float _presentSeconds = kPresentSeconds;

    // Places the fly-over camera at the first point (none: the camera stays where it is).
    void SetPresentPoints(const std::vector<LevelPresentPoint>& points);
    // Completes when the fly-over through the current level's points has ended.
    engine::Task<> StartPresentAsync();

    bool IsPresenting() const { return _isPresenting; }
    int PresentCount() const { return _presentCount; }
    const std::vector<LevelPresentPoint>& Points() const { return _points; }
    bool HasCameraPose() const { return _hasCameraPose; }
    const LevelPresentPoint& CameraPose() const { return _cameraPose; }

private:
    std::vector<LevelPresentPoint> _points;
    LevelPresentPoint _cameraPose{};
    bool _hasCameraPose = false;
    bool _isPresenting = false;
    int _presentCount = 0;
};

}  // namespace Tolvern
