/*
 * Finds a collector for a waiting token and pays out the token's gains. TrySearchTarget stores
 * what the current provider returns, and OnTokenPickUp reads that stored target, so ClearTarget
 * must not come between them. The gains are independent: a collector lacking health, a gun or a
 * token counter still gets the others.
 */
#include "match/RBTokenTaget.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/CharcterStatsManager.h"
#include "characters/IArmedCharacter.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/TargetProvider.h"
#include "characters/CharacterTransform.h"
#include "engine/log/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "weapons/Weapon.h"

namespace Tolvern {

bool RBTokenTaget::TrySearchTarget() {
    ITargetProvider* provider = TargetProvider::Current();
    if (!provider) return false;
    engine::Transform* token = _tokenTransform ? _tokenTransform : transform();
    _target = provider->TryGetCharacterTargetToken(token->position(), _distanceToDetect);
    _isTargetFound = _target != nullptr;
    return _isTargetFound;
}

void RBTokenTaget::ClearTarget() {
    _target = nullptr;
    _isTargetFound = false;
}

void RBTokenTaget::OnTokenPickUp() {
    // The cast yields null both for a missing target and for one that is not armed, and then
    // nothing is paid out, not even the sound.
    auto* collector = dynamic_cast<IArmedCharacter*>(_target);
    if (!collector) return;
    const bool isPlayer = InputInit::IsPlayer(collector);
    // The player's own pickup is heard wherever it happens, another collector's only when it is on
    // screen.
    if (_sounds && (isPlayer || CameraViewport::IsPointInViewport(_target->GetTargetPosition())))
        _sounds->PlayGetTokenSound();
    // Without a statistics record the base stays 0, so a maximum of 100 remains 100 and the heal
    // is 0.
    float base = 0;
    // The statistics record's health, read without making the record.
    if (CharcterStatsManager* stats = CharcterStatsManager::Current.Get())
        base = isPlayer ? stats->GetPlayerStats() : stats->GetBotStats();
    if (IHealth* health = collector->Health()) {
        const float old = health->MaxHealth();
        const float gained = base * kHealthGain + old;
        // A base of 102.5 on a maximum of 100 gives 120.5, which becomes 120.
        const int now = static_cast<int>(std::nearbyint(gained));  // halves to even
        if (isPlayer) engine::Debug::Log(engine::Format("MaxHP/NewHP {0}/{1}", old, now));
        health->SetMaxHealth(now);
        // The argument is a change, not a level: going from 100 to 120 heals 20. The maximum is
        // raised first so that the heal falls under the new limit.
        health->SetCurrentHealth(static_cast<float>(now) - old);
    }
    if (Weapon::Weapon* gun = collector->Weapon()) gun->IncreaseDamageByPercent(kDamagePercent);
    // An armed collector need not be a Character, and only a Character carries the token counter.
    auto* character = dynamic_cast<Character*>(collector);
    if (character && character->Tokens)
        character->Tokens->AddToken();
    else
        engine::Debug::Log("Cant add Tokens, not Character");
}

}  // namespace Tolvern
