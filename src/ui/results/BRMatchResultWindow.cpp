/*
 * Switches the backdrop, the pattern and the cups bar on and off together and tints the backdrop
 * for the given team. A win and a loss take the same path through Show, and any of the three parts
 * may be left unset.
 */
#include "ui/results/BRMatchResultWindow.h"

#include "core/Colors/ColorHolder.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void BRMatchResultWindow::Awake() {
    if (_background)
        if (auto m = _background->material()) m->DisableKeyword("FOG_LINEAR");
}

void BRMatchResultWindow::Show(Team team) {
    // The colour is set before the parts are switched on, so the banner does not appear in the
    // previous team's paint.
    if (_background)
        if (auto m = _background->material()) m->SetColor("_Color", ColorHolder::RandomizedTeam(team).Paint);
    SetShown(true);
}

void BRMatchResultWindow::HideResult() { SetShown(false); }

void BRMatchResultWindow::SetShown(bool shown) {
    if (_levelFinishBattlePass) _levelFinishBattlePass->gameObject()->SetActive(shown);
    if (_pattern) _pattern->SetActive(shown);
    if (_background) _background->gameObject()->SetActive(shown);
}

}  // namespace Tolvern
