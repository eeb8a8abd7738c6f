#pragma once
// The players-left counter of the royal-battle HUD.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

class AliveCounter : public engine::Behaviour {
public:
    static constexpr const char* kKey = "gamescreen.gameplay_players_left";

    // --- scene values
    engine::GameObject* _counter = nullptr;  // shown and hidden; may be null
    engine::Text* _text = nullptr;

    void Enable(bool on);
    // The localised label, a blank and the count.
    void SetPlayersLeft(int count);

    bool IsShown() const { return _isShown; }
    int PlayersLeft() const { return _playersLeft; }

private:
    bool _isShown = false;
    int _playersLeft = 0;
};

}  // namespace Tolvern
