#pragma once
// The team modes' result banner: a backdrop in the shown team's paint colour with the win or
// loss text, which is the same for every team (only the colour tells the team).
#include <string>

#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "ui/results/IMatchResultWindow.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

namespace Tolvern {

class GameResultSetter;

class TeamMatchResult2 : public engine::Behaviour, public IMatchResultWindow {
public:
    engine::Text* _teamName = nullptr;
    engine::Text* _teamNameShadow = nullptr;
    engine::GameObject* _winText = nullptr;   // not used
    engine::GameObject* _loseText = nullptr;  // not used
    // The pattern over the backdrop, and the backdrop's object with its mesh renderer.
    engine::GameObject* _window = nullptr;
    engine::GameObject* _background = nullptr;
    engine::MeshRenderer* _backgroundRenderer = nullptr;
    engine::SceneEvent<std::string> _onSetTextInCorner;  // wired by the scene, not raised
    GameResultSetter* _teamText = nullptr;

    void HideResult() override;
    virtual void SetTextInCorner(const std::string& text);
    virtual void ShowResult(::Tolvern::Team team, bool win);
    void ShowWinResult(::Tolvern::Team team) override { ShowResult(team, true); }
    void ShowLoseResult(::Tolvern::Team team) override { ShowResult(team, false); }
    // The pattern is shown (without a pattern: the last show or hide).
    bool IsShown() const;
    ::Tolvern::Team WinTeam() const { return _winTeam; }

protected:
    void Awake() override;

private:
    bool _isShown = false;
    ::Tolvern::Team _winTeam = ::Tolvern::Team::Neutral;
};

}  // namespace Tolvern
