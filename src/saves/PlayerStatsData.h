/*
 * Holds the progress record that PlayerStatsInFile stores as JSON and also fills from the older
 * binary file.
 */
#pragma once
// The player's progress between runs.
#include "engine/codec/Reflection.h"
#include "engine/collections/Dictionary.h"
#include "match/GameMode.h"
#include "saves/Stats.h"

namespace Tolvern::Saves {

class PlayerStatsData {
public:
    // A default-made object has level 0 and level count 0, unlike DefaultRecord, which starts both
    // at 1.
    int Level = 0;
    int LevelCount = 0;
    int Wins = 0;
    int LevelLoop = 1;
    int WinRank = 1;
    bool IsTutorialDone = false;
    bool HasWinLevels = false;
    bool HasRated = false;
    Tolvern::Saves::Stats Stats = Tolvern::Saves::Stats(false);
    engine::Dictionary<GameMode, bool> GameModes;

    PlayerStatsData() = default;
    // The win rank comes after the tutorial flag, not beside the loop. int and bool convert to
    // each other silently, so swapped arguments would still compile. Stats is no parameter and
    // keeps its initial value.
    PlayerStatsData(int level, int levelCount, int wins, int levelLoop, bool isTutorialDone, int winRank,
                    bool hasWinLevels, bool hasRated, engine::Dictionary<GameMode, bool> gameModes)
        : Level(level),
          LevelCount(levelCount),
          Wins(wins),
          LevelLoop(levelLoop),
          WinRank(winRank),
          IsTutorialDone(isTutorialDone),
          HasWinLevels(hasWinLevels),
          HasRated(hasRated),
          GameModes(std::move(gameModes)) {}

    // The runtime's text of an object without its own: the full type name.
    static constexpr const char* FullTypeName = "Tolvern.Saves.PlayerStatsData";

    // The list the JSON code works from: a new field must be added here too, or it is not stored.
    static constexpr auto Reflect() {
        using T = PlayerStatsData;
        return engine::Members(TOLVERN_FIELD(Level), TOLVERN_FIELD(LevelCount), TOLVERN_FIELD(Wins),
                               TOLVERN_FIELD(LevelLoop), TOLVERN_FIELD(WinRank),
                               TOLVERN_FIELD(IsTutorialDone), TOLVERN_FIELD(HasWinLevels),
                               TOLVERN_FIELD(HasRated), TOLVERN_FIELD(Stats), TOLVERN_FIELD(GameModes));
    }
};

}  // namespace Tolvern::Saves
