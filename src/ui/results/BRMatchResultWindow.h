#pragma once
// The royal battle's result banner: the same for a win and a loss, a backdrop in the team's
// paint colour with the cups bar.
#include "engine/scene/Behaviour.h"
#include "ui/results/IMatchResultWindow.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Tolvern {

class LevelFinishBattlePass;

class BRMatchResultWindow : public engine::Behaviour, public IMatchResultWindow {
public:
    engine::MeshRenderer* _background = nullptr;
    engine::GameObject* _pattern = nullptr;
    LevelFinishBattlePass* _levelFinishBattlePass = nullptr;

    void ShowWinResult(Team team) override { Show(team); }
    void ShowLoseResult(Team team) override { Show(team); }
    void HideResult() override;

protected:
    void Awake() override;

private:
    void Show(Team team);
    void SetShown(bool shown);
};

}  // namespace Tolvern
