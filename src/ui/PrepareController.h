#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {

class CharactersController;
class PrepareCharacters;

// The pre-match lobby over the current roster: every slot waits, then the characters arrive
// one by one in random order at random gaps (mean (_prepareDuration - 1) / characters) and
// the match goes on; the full lobby hides `_afterConnectionDelay` seconds later.
class PrepareController : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2;  // the arrivals' mean length with the default duration

    // --- scene values (each optional)
    engine::GameObject* _prepareCanvas = nullptr;
    engine::Camera* _prepareCamera = nullptr;
    PrepareCharacters* _prepareCharacters = nullptr;
    float _prepareDuration = kShowSeconds + 1;
    float _afterConnectionDelay = 0.5f;
    CharactersController* _charactersController = nullptr;  // none: the match's roster
    engine::SceneEvent<> _onPrepareDone;

    // Completes when the last character has arrived. A team count without a window logs
    // "No window for teams: " with the count once and completes without a lobby.
    engine::Task<> ShowPrepareAsync();
    void ShowPrepare() { ShowPrepareAsync().Forget(); }
    // The lobby for the current level's teams, without arrivals (for scene wiring): false, with
    // the window's error, for a team count that has no window, or with no level.
    bool Init3Teams();
    // The lobby's canvas and camera together.
    void Enable(bool on);
    void HidePrepareMenu();

    bool IsEnabled() const { return _isEnabled; }
    // The arrivals are running.
    bool IsShowing() const { return _isShowing; }
    int ShownCount() const { return _shownCount; }
    // How many characters the last lobby showed.
    int ShownCharacters() const { return _shownCharacters; }

private:
    engine::Task<> CloseAfterDelay(unsigned run);
    bool _isEnabled = false;
    bool _isShowing = false;
    int _shownCount = 0;
    int _shownCharacters = 0;
    unsigned _run = 0;
};

}  // namespace Tolvern
