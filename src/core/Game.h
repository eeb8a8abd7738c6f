#pragma once
#include "match/GameMode.h"

namespace Tolvern {

class IComponentsCache;
class ITolvernAD;
class ITolvernAnalytics;

// App-wide services and counters, shared by every scene for the whole process.
class Game {
public:
    Game() = delete;

    // Scene object -> character, paintable, platform, tower, turret and box. Made on first use
    // and never replaced: a level unload empties it.
    static IComponentsCache& Cache();

    // Levels started: restored from the player statistics, counted up by the level loader.
    static int PlayedLevelsCounter;
    // Set by the analytics and advertisement adapters when they are created; null until then.
    static ITolvernAnalytics* Analytics;
    static ITolvernAD* Ad;
    // The mode of the match last started.
    static GameMode LastMode;

    // Weapon index for a new bot: the more levels played, the wider the choice.
    static int GetRandomBotWeaponId();
    static void SetLevelCount(int levelCount);
};

}  // namespace Tolvern
