/*
 * Runs the pre-match lobby: it gathers the roster's characters, opens the canvas, camera and
 * character windows, and hands the characters over one at a time between timed waits.
 * ShowPrepareAsync ends with the last arrival and leaves the closing to CloseAfterDelay, which
 * hides the lobby and invokes _onPrepareDone. Both coroutines compare the _run number they began
 * with to the current one, so a newer show stops an older one that is still waiting.
 */
#include "ui/PrepareController.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/ICharacter.h"
#include "core/Async/Async.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/math/SystemRandom.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "ui/hud/Lobby.h"

namespace Tolvern {

void PrepareController::Enable(bool on) {
    _isEnabled = on;
    if (_prepareCanvas) _prepareCanvas->SetActive(on);
    if (_prepareCamera) _prepareCamera->SetEnabled(on);
}

void PrepareController::HidePrepareMenu() {
    Enable(false);
    if (_prepareCharacters) _prepareCharacters->HideCharacters();
}

bool PrepareController::Init3Teams() {
    engine::Debug::Log("PrepareController.Init3Teams");
    Level* level = LevelController::CurrentLevel();
    if (!level) {
        engine::Debug::LogError("PrepareController.Init3Teams: no level");
        return false;
    }
    Enable(true);
    engine::Debug::Log("Teams: " + std::to_string(level->TeamCount()) + ", characters per team: " +
                       std::to_string(level->CharactersPerTeam()));
    return !_prepareCharacters || _prepareCharacters->Init(level->TeamCount(), level->CharactersPerTeam());
}

engine::Task<> PrepareController::ShowPrepareAsync() {
    const unsigned run = ++_run;
    ++_shownCount;
    _shownCharacters = 0;
    CharactersController* roster = _charactersController ? _charactersController : CharactersController::Instance();
    std::vector<ICharacter*> arrivals;
    int teams = 0, perTeam = 0;
    if (roster)
        for (const auto& [team, characters] : roster->CurrentCharacters) {
            // The first team sets the size used for every team, null entries included, whereas
            // arrivals leaves nulls out.
            if (teams++ == 0) perTeam = static_cast<int>(characters.size());
            for (ICharacter* c : characters)
                if (c) arrivals.push_back(c);
        }
    _shownCharacters = static_cast<int>(arrivals.size());
    if (_prepareCharacters && !_prepareCharacters->GetWindowForCharacters(teams)) {
        // Nothing to show them in: said once, and the match goes on without a lobby.
        _prepareCharacters->Init(teams, perTeam);
        co_return;
    }
    // With the default duration of 3 and two teams of four, the gap is 2 / 8 = 0.25 s, and each
    // wait below falls between 0 and 0.5 s. An empty roster gets 0 instead of a division by zero.
    const float gap = teams * perTeam > 0 ? (_prepareDuration - 1) / static_cast<float>(teams * perTeam) : 0;
    Enable(true);
    _isShowing = true;
    if (_prepareCharacters) _prepareCharacters->Init(teams, perTeam);
    // A random order: a key per character from a freshly seeded generator, sorted by key.
    engine::SystemRandom keys;
    std::vector<std::pair<int, ICharacter*>> order;
    for (ICharacter* c : arrivals) order.emplace_back(keys.Next(), c);
    // Only the keys are compared, so pointer values never affect the order and equal keys keep
    // their roster order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The lobby may be gone when a wait ends (its scene unloaded).
    engine::Handle<PrepareController> self(this);
    for (const auto& [key, character] : order) {
        co_await Common::Async::WaitSeconds(gap + engine::Random::Range(-gap, gap), nullptr);
        // The handle is tested first because _run is a member and can be read only while the lobby
        // exists.
        if (!self || _run != run) co_return;
        if (_prepareCharacters) _prepareCharacters->AddPlayer(character);
    }
    _isShowing = false;
    // Not awaited, so the caller goes on at the last arrival while the full lobby stays up a
    // little longer.
    CloseAfterDelay(run).Forget();
}

engine::Task<> PrepareController::CloseAfterDelay(unsigned run) {
    engine::Handle<PrepareController> self(this);
    co_await Common::Async::WaitSeconds(_afterConnectionDelay, nullptr);
    if (!self || _run != run) co_return;
    HidePrepareMenu();
    _onPrepareDone.Invoke();
}

}  // namespace Tolvern
