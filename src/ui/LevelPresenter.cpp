#include "ui/LevelPresenter.h"

#include "core/Async/Async.h"
#include "engine/scene/Handle.h"
#include "match/LevelController.h"

namespace Tolvern {

void LevelPresenter::SetPresentPoints(const std::vector<LevelPresentPoint>& points) {
    _points = points;
    _hasCameraPose = !points.empty();
    if (_hasCameraPose) _cameraPose = points.front();
}

engine::Task<> LevelPresenter::StartPresentAsync() {
    if (Level* level = LevelController::CurrentLevel()) SetPresentPoints(level->PresentPoints());
    _isPresenting = true;
    ++_presentCount;
    // The presenter may be gone when the wait ends (its scene unloaded).
    engine::Handle<LevelPresenter> self(this);
    co_await Common::Async::EngineDelay(_presentSeconds);
    if (self) _isPresenting = false;
}

}  // namespace Tolvern
