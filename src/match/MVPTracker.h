#pragma once
#include "characters/Character.h"
#include "core/Team.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class ICharacter;

// Gives the MVP badge to the character with the most kills of the match. A kill only moves the
// badge when the killer has strictly more kills than the holder; when the holder's team leaves,
// the badge goes to the first listed character with the most kills. Disabled until a level
// scene's loader enables it; while disabled its handlers do nothing.
class MVPTracker : public engine::Behaviour {
public:
    // Forgets the holder for the new match; the previous holder's badge is left as it is.
    void OnMatchStarted() { _currentMvp = nullptr; }
    // Bound to a kill event: only the victim's cause of death is read.
    void TryChangeMvp(Character* killer, Character* victim);
    // Bound to a death event.
    void TryChangeMvp(ICharacter* victim);
    // Bound to the roster's team-removed event.
    void OnTeamRemoved(::Tolvern::Team team);
    // Shows or hides the badge over the current holder.
    void CharacterIsMVP(bool isMVP);

    Character* CurrentMvp() const { return _currentMvp.Get(); }

protected:
    void Awake() override;

private:
    int CurrentMVPKills() const;
    void FindNewMVP();

    engine::Handle<Character> _currentMvp;
};

}  // namespace Tolvern
