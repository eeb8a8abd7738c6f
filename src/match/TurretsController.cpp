/*
 * Keeps a static list of handles that AddTurret fills, while counting and emptying pass over those
 * whose turret is gone.
 */
#include "match/TurretsController.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "match/Turret.h"

namespace Tolvern {

void TurretsController::AddTurret(Turret* turret) {
    if (turret == nullptr) return;
    // Dropping dead handles at each add keeps the list from growing with turrets that no longer
    // exist.
    std::erase_if(_turrets, [](const engine::Handle<Turret>& h) { return h.Get() == nullptr; });
    if (std::any_of(_turrets.begin(), _turrets.end(), [&](const auto& h) { return h.Get() == turret; })) return;
    _turrets.emplace_back(turret);
}

int TurretsController::Count() {
    return static_cast<int>(
        std::count_if(_turrets.begin(), _turrets.end(), [](const auto& h) { return h.Get() != nullptr; }));
}

void TurretsController::EmptyTeamTurrets(Team team) {
    engine::Debug::Log(std::to_string(Count()));
    // A copy: emptying a turret may announce it to listeners that register turrets.
    const std::vector<engine::Handle<Turret>> turrets = _turrets;
    // Each handle is read only at its turn, so a turret destroyed while an earlier one was emptied
    // is skipped.
    for (const auto& handle : turrets)
        if (Turret* turret = handle.Get(); turret != nullptr && turret->Team() == team) turret->EmptyTurret();
}

}  // namespace Tolvern
