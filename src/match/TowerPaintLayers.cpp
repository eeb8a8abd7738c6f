/*
 * Mixes paint in a vector whose entries stay in place when a layer goes: Remove clears the used
 * flag and stacks the index in _free, and Add takes from that stack before it grows the vector.
 * SetTeam alone empties both.
 */
#include "match/TowerPaintLayers.h"

#include <algorithm>

namespace Tolvern {

void TowerPaintLayers::SetTeam(int team) {
    _paintLayers.clear();
    _free.clear();
    _count = 0;
    Add(team, 1.0f);
}

int TowerPaintLayers::Find(int team) const {
    for (std::size_t i = 0; i < _paintLayers.size(); ++i)
        if (_paintLayers[i].used && _paintLayers[i].team == team) return static_cast<int>(i);
    return -1;
}

void TowerPaintLayers::Add(int team, float amount) {
    if (!_free.empty()) {
        _paintLayers[_free.back()] = {team, amount, true};
        _free.pop_back();
    } else {
        _paintLayers.push_back({team, amount, true});
    }
    ++_count;
}

void TowerPaintLayers::Remove(std::size_t index) {
    _paintLayers[index].used = false;
    _free.push_back(index);
    --_count;
}

void TowerPaintLayers::AddPaint(int team, float amount) {
    // A new team joins at 0 and is already in _count, so it gains its amount in the loop like an
    // old one.
    if (Find(team) < 0) Add(team, 0.0f);
    // Entries in use now are visited once each; the share follows the count at each turn.
    std::vector<std::size_t> visit;
    for (std::size_t i = 0; i < _paintLayers.size(); ++i)
        if (_paintLayers[i].used) visit.push_back(i);
    for (std::size_t i : visit) {
        Entry& layer = _paintLayers[i];
        if (layer.team == team) {
            layer.amount = std::min(layer.amount + amount, 1.0f);
        } else {
            // With 0.5, 0.1, 0.2, 0.2 and the last painting 0.6, the first two lose 0.2 each; the
            // second goes, so the third loses 0.6 / 2 = 0.3.
            const float share = _count > 1 ? amount / static_cast<float>(_count - 1) : amount;
            layer.amount = std::max(layer.amount - share, 0.0f);
        }
        // The exact comparison works because std::max returns 0.0f itself for an overdrawn layer.
        if (layer.amount == 0.0f) Remove(i);
    }
}

float TowerPaintLayers::GetAmountOfTeam(int team) const {
    const int i = Find(team);
    return i < 0 ? 0.0f : _paintLayers[static_cast<std::size_t>(i)].amount;
}

std::vector<std::pair<int, float>> TowerPaintLayers::Layers() const {
    std::vector<std::pair<int, float>> out;
    for (const Entry& e : _paintLayers)
        if (e.used) out.emplace_back(e.team, e.amount);
    return out;
}

}  // namespace Tolvern
