#include "core/Game.h"

#include "engine/math/Random.h"
#include "match/CacheController.h"

namespace Tolvern {

int Game::PlayedLevelsCounter = 0;
ITolvernAnalytics* Game::Analytics = nullptr;
ITolvernAD* Game::Ad = nullptr;
GameMode Game::LastMode = GameMode::Tutorial;

IComponentsCache& Game::Cache() {
    static CacheController cache;
    return cache;
}

int Game::GetRandomBotWeaponId() {
    // Highest weapon index offered, by levels played.
    const int n = PlayedLevelsCounter;
    int highest;
    if (n < 4) return 0;
    if (n <= 6)
        highest = 1;
    else if (n <= 9)
        highest = 2;
    else if (n <= 12)
        highest = 3;
    else if (n <= 15)
        highest = 4;
    else if (n <= 19)
        highest = 5;
    else if (n <= 22)
        highest = 6;
    else
        highest = 7;
    return engine::Random::Range(0, highest + 1);
}

void Game::SetLevelCount(int levelCount) {
    PlayedLevelsCounter = levelCount;
}

}  // namespace Tolvern
