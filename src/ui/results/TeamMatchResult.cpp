/*
 * Switches the win or lose object on over a tinted backdrop. Showing one text leaves the other as
 * it was, so HideResult belongs between two different results. SetupByTeam's tint lasts until the
 * next show, which paints _backgroundColor again.
 */
#include "ui/results/TeamMatchResult.h"

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void TeamMatchResult::SetColor(const engine::Color& color) {
    if (_background)
        if (auto m = _background->material()) m->SetColor("_Color", color);
}

void TeamMatchResult::Show(engine::GameObject* text) {
    if (_background) _background->gameObject()->SetActive(true);
    SetColor(_backgroundColor);
    if (text) text->SetActive(true);
}

void TeamMatchResult::HideResult() {
    if (_winText) _winText->SetActive(false);
    if (_loseText) _loseText->SetActive(false);
    if (_background) _background->gameObject()->SetActive(false);
}

void TeamMatchResult::SetupByTeam(Team team) { SetColor(ColorHolder::RandomizedTeam(team).Paint); }

}  // namespace Tolvern
