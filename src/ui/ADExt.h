#pragma once
// The advertisement shown after a level, once the tutorial match is behind the player.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LevelController;

class ADExt : public engine::Behaviour {
public:
    LevelController* _levelController = nullptr;

    // Asks for the "after_level" interstitial when the tutorial match is done and one is ready.
    void TryShowInterstitialAD();
};

}  // namespace Tolvern
