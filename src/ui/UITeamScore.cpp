/*
 * Fills the score panel by copying a template row per team and routes each score to its team's
 * row. UIInitTeamList must run first, with a current level set; until then scores are dropped.
 * _lines holds raw pointers into the objects tracked by _rows, so both maps are filled and cleared
 * together.
 */
#include "ui/UITeamScore.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "ui/ISetScore.h"
#include "ui/ISetTeam.h"

namespace Tolvern {

void UITeamScore::UIInitTeamList() {
    for (auto& [team, row] : _rows)
        if (engine::GameObject* old = row.Get()) engine::Object::Destroy(old);
    _rows.clear();
    _lines.clear();
    Level* level = LevelController::CurrentLevel();
    if (!_teamScorePref || !level) {
        engine::Debug::LogError("UITeamScore: no template row or no level, the panel stays empty");
        return;
    }
    engine::GameObject* templateRow = _teamScorePref->gameObject();
    for (int index = 0; index < level->TeamCount(); ++index) {
        const auto team = static_cast<::Tolvern::Team>(index);
        engine::GameObject* row = engine::Instantiate(templateRow, templateRow->transform()->parent());
        auto* line = row ? row->GetComponent<ISetTeam>() : nullptr;
        // Every copy comes from the same template, so one without a team line ends the build.
        if (!line) {
            engine::Debug::LogError("UITeamScore: the template row has no team line");
            if (row) engine::Object::Destroy(row);
            return;
        }
        line->SetTeam(team);
        _lines.emplace(team, line);
        _rows.emplace(team, row);
    }
}

void UITeamScore::SetTeamScore(::Tolvern::Team team, std::uint8_t score) {
    auto it = _lines.find(team);
    if (it == _lines.end()) return;
    // The map holds ISetTeam, so the cast finds out whether the same row also takes scores.
    if (auto* scored = dynamic_cast<ISetScore*>(it->second)) scored->SetScore(score);
}

}  // namespace Tolvern
