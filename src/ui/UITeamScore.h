#pragma once
#include <cstdint>
#include <map>

#include "core/Team.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace Tolvern {

class ISetTeam;

// The deathmatch score panel: one row per team of the level, copied from a template row.
class UITeamScore : public engine::Behaviour {
public:
    // --- scene values
    engine::RectTransform* _teamScorePref = nullptr;  // carries a UITeamScoreLine

    // Builds one row per team of the current level under the template's parent. Rows of an
    // earlier match are taken away first, so every match starts with fresh rows at 0.
    void UIInitTeamList();
    // Nothing for a team without a row.
    void SetTeamScore(::Tolvern::Team team, std::uint8_t score);

    const std::map<::Tolvern::Team, ISetTeam*>& Lines() const { return _lines; }

private:
    std::map<::Tolvern::Team, ISetTeam*> _lines;
    std::map<::Tolvern::Team, engine::Handle<engine::GameObject>> _rows;
};

}  // namespace Tolvern
