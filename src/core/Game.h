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

    // Scene object -> character, paintable, platform, tower, turret and box. Made when the game
    // starts, so it hears the first level's announcements; a level unload empties it. Asking
    // before the game has started throws InvalidOperationException.
    static IComponentsCache& Cache();

    // Registers the game's start-up and the reset of its statics with engine::GameState (once,
    // from the scene set-up); the engine's reset then starts the game afresh.
    static void Register();
    // The start-up: makes the component cache and the targets, loads the data assets.
    static void Start();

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

private:
    static inline IComponentsCache* _cache = nullptr;
};

}  // namespace Tolvern
