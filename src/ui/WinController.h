#pragma once
#include <vector>
#include <functional>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class ICharacter;
class WinField;

// The match result screen.
class WinController : public engine::Behaviour {
public:
    WinField* _winField = nullptr;

    // Raised when the player leaves the screen.
    static inline engine::StaticEvent<> OnExitMatchEndScene;
    // What the next button does after leaving; the main scene sets the return to the menu.
    static inline std::function<void()> OnNextButtonAction;

    // The result screen as a win or a loss with the podium characters and the level count.
    // Until the screen itself exists it keeps what it was asked to show.
    void ShowWinField(const std::vector<ICharacter*>& characters, int level) { Show(true, characters, level); }
    void ShowLoseField(const std::vector<ICharacter*>& characters, int level) { Show(false, characters, level); }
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
    }
    int _shownCount = 0;
    bool _shownWin = false;
    int _shownLevel = 0;
    std::vector<ICharacter*> _shownCharacters;
};

}  // namespace Tolvern
