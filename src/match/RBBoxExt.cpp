/*
 * Two reactions to a broken box: a sound if its drop point is in the viewport, and one more on the
 * mode's count if its last attacker was the player.
 */
#include "match/RBBoxExt.h"

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "match/BattleRoyalOffMode.h"
#include "match/RBBox.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"

namespace Tolvern {

void RBBoxExt::TryPlayDestroyLootBoxSound(RBBox* box) {
    if (_sounds && CameraViewport::IsPointInViewport(box->DropPoint())) _sounds->PlayDestroyLootBoxSound();
}

void RBBoxExt::TryCountDestroyedByPlayer(RBBox* box) {
    ITargetable* killer = box->Killer();
    if (!killer || !_mode) return;
    ::Tolvern::Player* player = InputInit::Player.Get();
    // Both sides are compared as ITargetable pointers.
    if (player && killer == static_cast<ITargetable*>(player)) _mode->BoxesDestroyedByPlayer += 1;
}

}  // namespace Tolvern
