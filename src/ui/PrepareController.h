#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

// The pre-match lobby over the current roster. Until its screen exists the arrivals take a
// fixed time: the lobby ends `_showSeconds` of scaled time after it was asked for.
class PrepareController : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2;

    // --- scene values
    float _showSeconds = kShowSeconds;

    // Completes when the last arrival has been shown.
    engine::Task<> ShowPrepareAsync();
    // The lobby's canvas and camera.
    void Enable(bool on) { _isEnabled = on; }

    bool IsEnabled() const { return _isEnabled; }
    bool IsShowing() const { return _isShowing; }
    int ShownCount() const { return _shownCount; }
    // How many characters the last lobby showed.
    int ShownCharacters() const { return _shownCharacters; }

private:
    bool _isEnabled = false;
    bool _isShowing = false;
    int _shownCount = 0;
    int _shownCharacters = 0;
};

}  // namespace Tolvern
