#pragma once
// The result banner's label: the localised win, loss or royal-battle text in the locale's font.
// The team name and the place are not part of the text.
#include <string>

#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Tolvern {

class GameResultSetter : public engine::Behaviour {
public:
    static constexpr const char* WinKeyName = "gamescreen.level_finish_win_victory";
    static constexpr const char* LoseKeyName = "gamescreen.level_finish_you_lose";
    static constexpr const char* YourPlaceKeyName = "gamescreen.royal_finish";

    engine::Text* _resultText = nullptr;

    void SetResultWithState(Team team, bool win);
    void SetResultWithState(const std::string& team, bool win);
    void SetResultWithPlace(int place);

private:
    void Show(const char* key);
};

}  // namespace Tolvern
