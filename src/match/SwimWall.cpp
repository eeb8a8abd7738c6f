/*
 * Trigger contacts of the player's collider set a flag and the swim block on the player's swimmer,
 * and leaving clears both. While the flag is set and the player swims, Update pushes it along one
 * of two opposite directions computed in Awake, unless it is steering with swim held.
 */
#include "match/SwimWall.h"

#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/Player/Swimmer.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/IComponentsCache.h"

namespace Tolvern {

void SwimWall::Awake() {
    const engine::Vector3 forward = transform()->forward();
    // A wall facing +z with an offset of 90 gets +x as forward and -x as back. Computed once, so
    // turning the wall later does not change them.
    _pushVectorForward = engine::Quaternion::Euler(0, _directionOffset, 0) * forward;
    _pushVectorBack = engine::Quaternion::Euler(0, _directionOffset + 180, 0) * forward;
}

void SwimWall::EnableSwim(bool on) {
    if (_collider) _collider->enabled(on);
}

bool SwimWall::IsPlayer(engine::Collider* other) const {
    // Without the check on _player, a failed lookup would equal an unset player.
    if (!other || !_player || other->gameObject()->layer() != Layers::CharacterLayer()) return false;
    ICharacter* character = Game::Cache().Characters().Get(other->gameObject());
    // The player's movement collider sits on its root, which the cache does not key.
    if (!character) character = other->gameObject()->GetComponent<Player>();
    return character == static_cast<ICharacter*>(_player);
}

void SwimWall::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    _isPlayerTriggered = true;
    if (PlayerSwimmer* swimmer = _player->GetSwimmer()) swimmer->BlockSwim(true);
}

void SwimWall::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    _isPlayerTriggered = false;
    if (PlayerSwimmer* swimmer = _player->GetSwimmer()) swimmer->BlockSwim(false);
}

void SwimWall::Update() {
    if (!_isPlayerTriggered || !_player) return;
    Swimmer* swimmer = _player->Swimmer();
    if (!swimmer || !swimmer->IsSwim()) return;
    // Both are needed to stop the push: swim held without steering still drifts.
    if (_input && _input->IsMove() && _input->IsSwim()) return;
    const engine::Vector3 facing = _player->transform()->forward();
    // The larger dot product is the direction closer to the facing; a player facing exactly
    // sideways gets 0 for both and goes forward.
    const engine::Vector3 d = engine::Vector3::Dot(_pushVectorForward, facing) >= engine::Vector3::Dot(_pushVectorBack, facing)
                                  ? _pushVectorForward
                                  : _pushVectorBack;
    // Scaled by frame time: a force of 10 over a frame of 0.02 s moves 0.2 units.
    if (PlayerMover* mover = _player->GetPlayerMover()) mover->AddPosition(d * (engine::Time::deltaTime() * _pushForce));
}

}  // namespace Tolvern
