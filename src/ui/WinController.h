#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}

namespace Tolvern {

class ICharacter;
class NameField;
class WinCharacters;
class WinField;

// The match result screen: the podium of the player's team, the panels of the window and its
// next button, which leaves the screen (the exit event first, then the next-button action).
class WinController : public engine::Behaviour {
public:
    // --- scene values (each optional)
    engine::GameObject* _canvas = nullptr;  // the screen, on while shown
    WinField* _winField = nullptr;
    WinCharacters* _winCharacters = nullptr;
    engine::Camera* _winCamera = nullptr;
    NameField* _nameField = nullptr;  // none: the player is never asked for a name
    engine::GameObject* _nextButton = nullptr;
    engine::SceneEvent<> _onShowed;
    engine::SceneEvent<> _onHidden;

    // Raised when the player leaves the screen.
    static inline engine::StaticEvent<> OnExitMatchEndScene;
    // What the next button does after leaving; the main scene sets the return to the menu.
    static inline std::function<void()> OnNextButtonAction;

    // The player's team as a win or a loss; `level` is not used.
    void ShowWinField(const std::vector<ICharacter*>& characters, int level) { Show(true, characters, level); }
    void ShowLoseField(const std::vector<ICharacter*>& characters, int level) { Show(false, characters, level); }
    // The next button's click: a player without a name is asked first; otherwise the screen
    // hides, OnExitMatchEndScene is raised and the next-button action as it stands runs.
    void OnNextButtonClicked();
    void NextButton() { OnNextButtonClicked(); }
    void HideField();

    bool IsShown() const { return _isShown; }
    int ShownCount() const { return _shownCount; }
    bool ShownWin() const { return _shownWin; }
    int ShownLevel() const { return _shownLevel; }
    // The podium as shown: the MVP first.
    const std::vector<ICharacter*>& ShownCharacters() const { return _shownCharacters; }

private:
    void Show(bool win, const std::vector<ICharacter*>& characters, int level);
    bool _isShown = false;
    int _shownCount = 0;
    bool _shownWin = false;
    int _shownLevel = 0;
    std::vector<ICharacter*> _shownCharacters;
};

}  // namespace Tolvern
