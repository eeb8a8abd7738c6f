/*
 * Packs yes/no progress flags into one 32-bit integer. Each flag has a fixed bit, and a getter and
 * setter that test or change that bit through Common::Ext; the integer conversion hands out the
 * packed value, while Reflect exposes the flags by name.
 */
#pragma once
// A bit set of player flags saved with the statistics record (bits 0 and 1 are always set).
#include <cstdint>

#include "core/Ext.h"
#include "engine/codec/Reflection.h"

namespace Tolvern::Saves {

class Stats {
public:
    // The numbers are bit positions, not masks, and match the constants below. Renumbering one
    // changes the meaning of packed values kept from before.
    enum class Bits : uint8_t { BRId = 2, DoneTut = 3, rated = 4, hasWinLvl = 5 };
    static constexpr int _brBitId = 2;
    static constexpr int _doneTutId = 3;
    static constexpr int _ratedId = 4;
    static constexpr int _hasWinLvlId = 5;

    Stats() = default;
    // 3 sets bits 0 and 1, and 4 is bit 2, _brBitId: false gives 3, true gives 7.
    explicit Stats(bool isBRUnlocked) : _data(3 + (isBRUnlocked ? 4 : 0)) {}
    operator int32_t() const { return _data; }

    bool IsBRUnlocked() const { return Common::Ext::IsBitSet(_data, _brBitId); }
    void SetIsBRUnlocked(bool v) { Common::Ext::SetBit(_data, _brBitId, v); }
    bool IsTutorialDone() const { return Common::Ext::IsBitSet(_data, _doneTutId); }
    void SetIsTutorialDone(bool v) { Common::Ext::SetBit(_data, _doneTutId, v); }
    bool HasRated() const { return Common::Ext::IsBitSet(_data, _ratedId); }
    void SetHasRated(bool v) { Common::Ext::SetBit(_data, _ratedId, v); }
    bool HasWinLevels() const { return Common::Ext::IsBitSet(_data, _hasWinLvlId); }
    void SetHasWinLevels(bool v) { Common::Ext::SetBit(_data, _hasWinLvlId, v); }

    static constexpr auto Reflect() {
        using T = Stats;
        return engine::Members(engine::Property("IsBRUnlocked", &T::IsBRUnlocked, &T::SetIsBRUnlocked),
                               engine::Property("IsTutorialDone", &T::IsTutorialDone, &T::SetIsTutorialDone),
                               engine::Property("HasWinLevels", &T::HasWinLevels, &T::SetHasWinLevels),
                               engine::Property("HasRated", &T::HasRated, &T::SetHasRated));
    }

private:
    int32_t _data = 0;
};

}  // namespace Tolvern::Saves
