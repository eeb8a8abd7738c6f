#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class ITargetable;
class SoundHolder;

// A waiting token's search for its collector, and the gains the collector gets on arrival.
class RBTokenTaget : public engine::Behaviour {
public:
    // Share of the base health a token adds to the maximum, and the damage bonus in percent.
    static constexpr float kHealthGain = 0.2f;
    static constexpr int kDamagePercent = 10;

    // --- template values
    SoundHolder* _sounds = nullptr;
    engine::Transform* _tokenTransform = nullptr;
    float _distanceToDetect = 3;

    // Asks the current mode's provider for a character near the token and in sight.
    bool TrySearchTarget();
    void ClearTarget();
    ITargetable* Target() const { return _target; }
    bool IsTargetFound() const { return _isTargetFound; }
    // The collector's gains: maximum health and a heal, weapon damage, its token count.
    void OnTokenPickUp();

private:
    ITargetable* _target = nullptr;
    bool _isTargetFound = false;
};

}  // namespace Tolvern
