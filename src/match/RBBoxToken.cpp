/*
 * Steps a token through drop, wait and pick, handling one stage per Update. The drop, target and
 * picker components do the work, while this class decides when to move on and tells listeners when
 * the token becomes or stops being a target. A pick that loses its collector falls back to
 * waiting.
 */
#include "match/RBBoxToken.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/RBTokenDrop.h"
#include "match/RBTokenPicker.h"
#include "match/RBTokenTaget.h"

namespace Tolvern {

void RBBoxToken::OnEnable() {
    _isActive = true;
    _stage = Stage::Drop;
}

engine::Vector3 RBBoxToken::GetTargetPosition() {
    return (_transform ? _transform : transform())->position();
}

void RBBoxToken::TokenRemovedEvent() {
    // Makes WaitState skip its own removal event.
    removedAlreadyFromAi = true;
    OnTokenRemoved.Raise(this);
}

void RBBoxToken::Update() {
    if (!_isActive) return;
    switch (_stage) {
        case Stage::Drop:
            DropState();
            break;
        case Stage::Wait:
            WaitState();
            break;
        case Stage::Pick:
            PickState();
            break;
    }
}

void RBBoxToken::DropState() {
    _rBTokenDrop->UpdateDrop();
    if (!_rBTokenDrop->IsDropDone()) return;
    OnTokenAdded.Raise(this);
    _stage = Stage::Wait;
    _rBTokenTaget->ClearTarget();
}

void RBBoxToken::WaitState() {
    if (!_rBTokenTaget->TrySearchTarget()) return;
    _stage = Stage::Pick;
    if (!removedAlreadyFromAi) OnTokenRemoved.Raise(this);
    // The flight starts here but first advances in the next Update, through PickState.
    _rBTokenPicker->Pick(_rBTokenTaget->Target());
}

void RBBoxToken::PickState() {
    if (!_rBTokenPicker->IsTargetValid()) {
        // The collector died or left: the token waits where it stopped, a target again.
        OnTokenAdded.Raise(this);
        _rBTokenPicker->StopPick();
        _stage = Stage::Wait;
        _rBTokenTaget->ClearTarget();
        return;
    }
    _rBTokenPicker->UpdatePick();
    if (!_rBTokenPicker->IsPickDone()) return;
    // Cleared first, so the token is no longer a valid target while the pick-up is handled.
    _isActive = false;
    _rBTokenTaget->OnTokenPickUp();
    gameObject()->SetActive(false);
    // Raised last: a listener that reactivates the token at once would otherwise see it switched
    // off again.
    _onPickUp.Raise(this);
}

}  // namespace Tolvern
