/*
 * Moves one badge between characters as kill and team-removal events arrive. Both kill handlers
 * end in the ICharacter overload, which reads the killer from the victim, while a departing team
 * leads to a search of the listed characters. The paths share _currentMvp, and CharacterIsMVP acts
 * on whoever it names at that moment.
 */
#include "match/MVPTracker.h"

#include "characters/Character.h"
#include "characters/ICauseOfDeath.h"
#include "characters/ICharacter.h"
#include "characters/InfoBar.h"
#include "match/LevelController.h"
#include "match/Targets.h"

namespace Tolvern {

void MVPTracker::Awake() {
    SetEnabled(false);
}

int MVPTracker::CurrentMVPKills() const {
    Character* mvp = _currentMvp.Get();
    return mvp ? mvp->KillsAmount : 0;
}

void MVPTracker::TryChangeMvp(Character* /*killer*/, Character* victim) {
    TryChangeMvp(static_cast<ICharacter*>(victim));
}

void MVPTracker::TryChangeMvp(ICharacter* victim) {
    auto* cause = dynamic_cast<ICauseOfDeath*>(victim);
    if (cause == nullptr || !enabled()) return;
    auto* killer = dynamic_cast<Character*>(cause->Killer());
    if (killer == nullptr) return;
    // Without a holder the mark to beat is 0, so one kill is enough; 2 against 2 changes nothing.
    if (killer->KillsAmount <= CurrentMVPKills()) return;
    // Has to run before the assignment, or it would hide the badge of the new holder.
    CharacterIsMVP(false);
    _currentMvp = killer;
    CharacterIsMVP(true);
}

void MVPTracker::OnTeamRemoved(::Tolvern::Team team) {
    if (!enabled() || team == LevelController::CurrentPlayerTeam()) return;
    Character* mvp = _currentMvp.Get();
    if (mvp != nullptr && mvp->IsActive()) return;
    FindNewMVP();
}

void MVPTracker::FindNewMVP() {
    // The holder is not reset first: when nobody listed has a kill, it stays as it was.
    int best = 0;
    // The strict comparison keeps the earlier of two equals.
    for (ITargetable* target : Targets::_().Characters().Items()) {
        auto* character = dynamic_cast<Character*>(target);
        if (character != nullptr && character->KillsAmount > best) {
            best = character->KillsAmount;
            _currentMvp = character;
        }
    }
    CharacterIsMVP(true);
}

void MVPTracker::CharacterIsMVP(bool isMVP) {
    Character* mvp = _currentMvp.Get();
    if (mvp == nullptr || mvp->InfoBar() == nullptr) return;
    if (isMVP)
        mvp->InfoBar()->EnableMVP();
    else
        mvp->InfoBar()->DisableMVP();
}

}  // namespace Tolvern
