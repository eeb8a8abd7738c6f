#pragma once
#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

// The team results window of a match.
class TeamMatchResult2 : public engine::Behaviour {
public:
    engine::GameObject* _window = nullptr;
    engine::GameObject* _background = nullptr;

    void ShowWinResult(::Tolvern::Team team);
    // Hides the window and its background.
    void HideResult();
    bool IsShown() const { return _isShown; }
    ::Tolvern::Team WinTeam() const { return _winTeam; }

private:
    bool _isShown = false;
    ::Tolvern::Team _winTeam = ::Tolvern::Team::Neutral;
};

}  // namespace Tolvern
