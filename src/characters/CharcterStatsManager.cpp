/*
 * Computes maximum health as the default plus half of it for each step, where the steps come from
 * the health card for the player and from a random draw around the win rank for bots.
 * GetCharacterStats wraps the result in a new record that the caller owns.
 */
#include "characters/CharcterStatsManager.h"

#include <algorithm>

#include "characters/PlayerWinRank.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

namespace Tolvern {

engine::Handle<CharcterStatsManager> CharcterStatsManager::Current;

void CharcterStatsManager::Awake() {
    Current = this;
}

std::unique_ptr<ICharacterStats> CharcterStatsManager::GetCharacterStats(bool _isPlayer) const {
    if (_isPlayer) return std::make_unique<PlayerStats>(GetPlayerStats());
    return std::make_unique<BotStats>(GetBotStats());
}

// The caller passes its own flag, so each missing reference is logged once independently of the
// other.
void CharcterStatsManager::ReportMissing(bool& reported, const char* what) const {
    if (reported) return;
    reported = true;
    engine::Debug::LogError(std::string("CharcterStatsManager: no ") + what);
}

float CharcterStatsManager::GetHealthOfLevel(int level) const {
    const float d = _defaultHealth;
    // Level 1 is the base: with a default of 100, level 3 gives 100 + 50 * 2 = 200.
    return d + d * 0.5f * static_cast<float>(level - 1);
}

// The card's level counts from 0, so nothing is subtracted here; stored level 2 equals
// GetHealthOfLevel(3).
float CharcterStatsManager::GetPlayerStats() const {
    const float d = _defaultHealth;
    if (!_playerSO) ReportMissing(_reportedNoPlayerSO, "_playerSO (the health card); level 0 is used");
    const int level = _playerSO ? _playerSO->GetLevel() : 0;
    return d + d * 0.5f * static_cast<float>(level);
}

float CharcterStatsManager::GetBotStats() const {
    const float d = _defaultHealth;
    if (!_winRank) ReportMissing(_reportedNoWinRank, "_winRank (PlayerWinRank); win rank 1 is used");
    const int r = _winRank ? _winRank->WinRank() : 1;
    // In 64 bits: a saved rank at the integer maximum must not overflow r + 1.
    const long long a = engine::Random::Range(-2, 2) + (static_cast<long long>(r) + 1) / 8;
    // Negative steps count as 0, so a bot never drops below the default. At rank 23, 24 / 8 = 3
    // plus a draw of -2 to 1 gives 1 to 4 steps, or 1.5 to 3 times the default.
    return d + d * 0.5f * static_cast<float>(std::max(a, 0LL));
}

}  // namespace Tolvern
