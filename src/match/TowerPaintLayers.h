#pragma once
// A tower's paint layers as plain numbers, without a component or rendering: team number to
// amount, with the rules of the four-slot layers (a new team takes the entry vacated last, else
// a new one at the end; entries are visited in that order) but no limit on the count.
#include <cstddef>
#include <utility>
#include <vector>

namespace Tolvern {

class TowerPaintLayers {
public:
    // Exactly one layer, of `team`, full.
    void SetTeam(int team);
    // `team` gains `amount` (up to 1); the other layers lose it between them, each at most the
    // share of the layers there are at its turn, and a layer that reaches 0 goes.
    void AddPaint(int team, float amount);

    float GetAmountOfTeam(int team) const;
    // The layers in entry order, as (team, amount).
    std::vector<std::pair<int, float>> Layers() const;

private:
    struct Entry {
        int team = 0;
        float amount = 0;
        bool used = false;
    };
    int Find(int team) const;
    void Add(int team, float amount);
    void Remove(std::size_t index);

    std::vector<Entry> _paintLayers;
    std::vector<std::size_t> _free;  // vacated entries, the last vacated on top
    int _count = 0;
};

}  // namespace Tolvern
