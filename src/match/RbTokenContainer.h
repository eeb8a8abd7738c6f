#pragma once
#include <vector>

#include "core/Pools/TavrinPool.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class RBBox;
class RBBoxToken;

// Where and how high a token flies when it is dropped.
struct TokenDropData {
    float MaxHeight = 0;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
};

// A box's token drop point: the token starts at `_startPoint` and lands at a random spot within
// `_radius` of this point.
class TokenDropPoint : public engine::Behaviour {
public:
    // --- template values
    float _radius = 1.5f;
    float _dropHeight = 2;
    engine::Transform* _startPoint = nullptr;

    ::Tolvern::TokenDropData TokenDropData() const;
};

// The level's power tokens: their pool and the two ways of dropping them (from a broken box's
// drop points, from a point such as a dead character). Every box that breaks while it is there
// drops one token.
class RbTokenContainer : public engine::Behaviour {
public:
    // Tries of a landing spot before a token lands where it starts.
    static constexpr int kLandingTries = 5;
    // How far above its start a token dropped from a point flies.
    static constexpr float kPointDropHeight = 6;

    // --- scene values: the token template and the pre-fill count
    TavrinPool<RBBoxToken> _tokenPool;

    void GenerateTokens();
    void DropTokens(int count, engine::Vector3 position);
    // One token from each of the first `count` drop points.
    void DropTokens(int count, const std::vector<TokenDropPoint*>& dropPoints);
    void DropTokens(RBBox* box);
    // A spot on a paintable platform 2 to 5 units away, found by a ray down; after the last try
    // the position itself.
    engine::Vector3 FindDropPoint(int attempt, engine::Vector3 position) const;
    // Puts a collected token back into the pool.
    void OnTokenPickUp(RBBoxToken* token);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DropToken(const TokenDropData& record);
};

// Drop and housekeeping operations reached through scene-bound events only.
class RBLootBoxController : public engine::Behaviour {
public:
    RbTokenContainer* _tokenContainer = nullptr;

    void SetTokenContainer(RbTokenContainer* container) { _tokenContainer = container; }
    // The container drops a token for every broken box already; binding this to a box event
    // would drop a second one.
    void DropTokens(RBBox* box);
    void LoadLootBoxes(const std::vector<RBBox*>&) {}
    void ClearLootBoxes();
};

}  // namespace Tolvern
