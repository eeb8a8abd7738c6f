#include "ui/TeamMatchResult2.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

void TeamMatchResult2::ShowWinResult(::Tolvern::Team team) {
    _winTeam = team;
    if (_background) _background->SetActive(true);
    if (_window) _window->SetActive(true);
    _isShown = true;
}

void TeamMatchResult2::HideResult() {
    if (_window) _window->SetActive(false);
    if (_background) _background->SetActive(false);
    _isShown = false;
}

}  // namespace Tolvern
