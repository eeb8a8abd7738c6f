#pragma once
#include <memory>

#include "characters/ICharacterStats.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class PlayerWinRank;
class ShopItem;

// Maximum health of the characters of a match: the player's from the health card's level, the
// bots' from the player's win rank.
class CharcterStatsManager : public engine::Behaviour {
public:
    // The instance, set when the component is created; reads null once it is destroyed.
    static engine::Handle<CharcterStatsManager> Current;

    // A PlayerStats record when `_isPlayer`, else a BotStats record.
    std::unique_ptr<ICharacterStats> GetCharacterStats(bool _isPlayer) const;
    // `level` counts from 1 as shown to the player.
    float GetHealthOfLevel(int level) const;
    float GetPlayerStats() const;
    // Drawn anew for every bot spawn.
    float GetBotStats() const;

    // Template values.
    PlayerWinRank* _winRank = nullptr;
    float _defaultHealth = 100;
    ShopItem* _playerSO = nullptr;

protected:
    void Awake() override;

private:
    // A reference the scene did not set is reported once per instance, then its default used.
    void ReportMissing(bool& reported, const char* what) const;
    mutable bool _reportedNoWinRank = false;
    mutable bool _reportedNoPlayerSO = false;
};

}  // namespace Tolvern
