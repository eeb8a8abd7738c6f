#pragma once
#include <functional>

#include "engine/collections/Dictionary.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "match/GameMode.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
}  // namespace engine

namespace Tolvern {

class GameModeButton;

// The mode choice panel; its unlocked-mode table is what the player statistics save. Royal
// battle unlocks once the player's hero-way cups reach its button's threshold, and stays so.
class GameModeField : public engine::Behaviour {
public:
    GameModeField();
    GameModeButton* _battleRoyaleButton = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;
    // Raised with the panel's new state whenever it is shown or hidden.
    engine::SceneEvent<bool> _onEnable;
    // The player's hero-way cups; the hero-way record when not set.
    std::function<int()> _cupCount;

    engine::Dictionary<GameMode, bool>& GameModes() { return _gameModes; }
    GameModeButton* BattleRoyale() const { return _battleRoyaleButton; }
    // Cups still missing for royal battle, never below 0.
    int CupsToUnlock() const;
    int CupCount() const;

    // Copies each saved flag of a mode this table knows (others are ignored); an unlocked royal
    // battle unlocks its button, a locked one leaves the button as the scene has it.
    void SetGameModes(const engine::Dictionary<GameMode, bool>& gameModes);
    // Scene-wired.
    void OpenField();
    void CloseField();
    // Unlocks royal battle when the cups reach it (saving the statistics on that change).
    void UpdateModes();
    void SetCanvasEnabled(bool enabled);

private:
    engine::Dictionary<GameMode, bool> _gameModes;
};

}  // namespace Tolvern
