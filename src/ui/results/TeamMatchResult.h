#pragma once
// An older stand-alone result banner with a fixed backdrop colour (not a result-screen banner).
#include "core/Team.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Tolvern {

class TeamMatchResult : public engine::Behaviour {
public:
    engine::Color _backgroundColor = engine::Color::white;
    engine::GameObject* _winText = nullptr;
    engine::GameObject* _loseText = nullptr;
    engine::MeshRenderer* _background = nullptr;

    virtual void ShowWinResult() { Show(_winText); }
    virtual void ShowLoseResult() { Show(_loseText); }
    virtual void HideResult();
    void SetupByTeam(Team team);

private:
    void Show(engine::GameObject* text);
    void SetColor(const engine::Color& color);
};

}  // namespace Tolvern
