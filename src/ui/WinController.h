#pragma once
#include <vector>
#include <functional>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

class ICharacter;
class WinField;

// The match result screen. Its next button (shown with each result) leaves the screen: the
// return-to-menu event first, then the next-button action.
class WinController : public engine::Behaviour {
public:
    WinField* _winField = nullptr;
    engine::GameObject* _nextButton = nullptr;

    // Raised when the player leaves the screen.
    static inline engine::StaticEvent<> OnExitMatchEndScene;
    // What the next button does after leaving; the main scene sets the return to the menu.
    static inline std::function<void()> OnNextButtonAction;

    // The result screen as a win or a loss with the podium characters and the level count.
    // Until the screen itself exists it keeps what it was asked to show.
    void ShowWinField(const std::vector<ICharacter*>& characters, int level) { Show(true, characters, level); }
    void ShowLoseField(const std::vector<ICharacter*>& characters, int level) { Show(false, characters, level); }
    // The next button's click: hides the button, raises OnExitMatchEndScene, then runs the
    // next-button action as it stands at that moment.
    void NextButton() {
        if (_nextButton) _nextButton->SetActive(false);
        OnExitMatchEndScene.Raise();
        if (OnNextButtonAction) {
            // The action may replace itself (the tutorial restores the menu action).
            std::function<void()> action = OnNextButtonAction;
            action();
        }
    }
    int ShownCount() const { return _shownCount; }
    bool ShownWin() const { return _shownWin; }
    int ShownLevel() const { return _shownLevel; }
    const std::vector<ICharacter*>& ShownCharacters() const { return _shownCharacters; }

private:
    void Show(bool win, const std::vector<ICharacter*>& characters, int level) {
        ++_shownCount;
        _shownWin = win;
        _shownCharacters = characters;
        _shownLevel = level;
        if (_nextButton) _nextButton->SetActive(true);
    }
    int _shownCount = 0;
    bool _shownWin = false;
    int _shownLevel = 0;
    std::vector<ICharacter*> _shownCharacters;
};

}  // namespace Tolvern
