/*
 * Colours a row's image for its team and writes its score as text.
 */
#include "ui/UITeamScoreLine.h"

#include <string>

#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Tolvern {

void UITeamScoreLine::SetTeam(::Tolvern::Team team) {
    gameObject()->SetActive(true);
    if (auto* image = GetComponent<engine::Image>()) image->color = ColorHolder::RandomizedTeam(team).InfoColor.BarColor;
}

void UITeamScoreLine::SetScore(std::uint8_t score) {
    // to_string takes the uint8_t as a number, so 3 gives "3/8", not a character.
    if (_scoreText) _scoreText->SetText(std::to_string(score) + "/8");
}

}  // namespace Tolvern
