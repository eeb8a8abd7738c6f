#pragma once
// The tutorial's low passage: inside its trigger volume the player is kept swimming, and a
// player who stops steering drifts on through it in the direction it faces.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace Tolvern {

class Player;
class PlayerInputData;

class SwimWall : public engine::Behaviour {
public:
    // --- scene values
    float _directionOffset = 0;  // degrees about +y from the wall's forward
    Player* _player = nullptr;
    float _pushForce = 10;  // units per second
    PlayerInputData* _input = nullptr;
    engine::BoxCollider* _collider = nullptr;

    // --- state
    engine::Vector3 _pushVectorForward;
    engine::Vector3 _pushVectorBack;
    bool _isPlayerTriggered = false;

    void EnableSwim(bool on);
    void SetPlayer(Player* player) { _player = player; }
    void SetInput(PlayerInputData* input) { _input = input; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool IsPlayer(engine::Collider* other) const;
};

}  // namespace Tolvern
