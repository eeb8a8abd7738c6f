/*
 * Shows and hides a team's match result by recolouring the backdrop material, setting the text and
 * switching two objects, skipping each step whose scene reference is null.
 */
#include "ui/TeamMatchResult2.h"

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/results/GameResultSetter.h"

namespace Tolvern {

void TeamMatchResult2::Awake() {
    if (_backgroundRenderer)
        if (auto m = _backgroundRenderer->material()) m->DisableKeyword("FOG_LINEAR");
}

void TeamMatchResult2::ShowResult(::Tolvern::Team team, bool win) {
    _winTeam = team;
    // Colour and text are set before the objects are switched on, so the banner does not come up
    // with the previous team's.
    const TeamColors& colors = ColorHolder::RandomizedTeam(team);
    if (_backgroundRenderer)
        if (auto m = _backgroundRenderer->material()) m->SetColor("_Color", colors.Paint);
    if (_teamText) _teamText->SetResultWithState(colors.TeamName, win);
    if (_background) _background->SetActive(true);
    if (_window) _window->SetActive(true);
    _isShown = true;
}

void TeamMatchResult2::HideResult() {
    if (_window) _window->SetActive(false);
    if (_background) _background->SetActive(false);
    _isShown = false;
}

void TeamMatchResult2::SetTextInCorner(const std::string& text) {
    if (_teamName) _teamName->SetText(text);
    if (_teamNameShadow) _teamNameShadow->SetText(text);
}

// The window's own active flag wins, so switching it elsewhere counts too; _isShown answers only
// without a window.
bool TeamMatchResult2::IsShown() const { return _window ? _window->activeSelf() : _isShown; }

}  // namespace Tolvern
