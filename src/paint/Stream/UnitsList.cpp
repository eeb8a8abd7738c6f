/*
 * Keeps a gun's paint units in age order in two interchangeable containers: a fixed array that
 * shifts on insertion and is cut by lowering a count, and a vector that erases entries. Bulk
 * removal goes through ReturnPantUnit, which may change the list while the loop is still running,
 * so the loops check the current count or size on each step.
 */
#include "paint/Stream/UnitsList.h"

#include <algorithm>

#include "paint/Stream/PaintUnit.h"

namespace Tolvern {

void UnitsListOld::Initialize() {
    _unitsArray.fill(nullptr);
    _count = 0;
}

void UnitsListOld::ForEach(const std::function<void(int, PaintUnit*)>& action) const {
    for (int i = 0; i < _count; ++i) action(i, _unitsArray[static_cast<size_t>(i)]);
}

void UnitsListOld::AddUnit(PaintUnit* unit) {
    // With 3 units, entries 0 to 2 move to 1 to 3 and the count becomes 4; with 50, entry 49 is
    // overwritten and the count stays 50.
    int last = std::min(_count, kCapacity - 1);
    // Runs from the top down so that each pointer is copied before its place is overwritten.
    for (int i = last; i > 0; --i) _unitsArray[static_cast<size_t>(i)] = _unitsArray[static_cast<size_t>(i - 1)];
    _unitsArray[0] = unit;
    _count = last + 1;
}

int UnitsListOld::IndexOf(const PaintUnit* unit) const {
    for (int i = 0; i < kCapacity; ++i)
        if (_unitsArray[static_cast<size_t>(i)] == unit) return i;
    return -1;
}

void UnitsListOld::RemoveUnit(PaintUnit* unit) {
    int i = IndexOf(unit);
    // A match at or above the count is a stale copy, so the list stays as it is.
    if (i >= 0 && i < _count) _count = i;
}

void UnitsListOld::RemoveHighest(int index) {
    for (int i = _count - 1; i >= index; --i) {
        if (i >= _count) continue;  // a return may already have cut the list below i
        _unitsArray[static_cast<size_t>(i)]->ReturnPantUnit();
    }
    // Makes the cut even when the returned units did not shorten the list themselves.
    if (index < _count) _count = index;
}

void UnitsListOld::RemoveUnitAndHighest(PaintUnit* unit) {
    int i = IndexOf(unit);
    if (i >= 0 && i < _count) RemoveHighest(i);
}

void UnitsListNew::Initialize() {
    _units.clear();
    _units.reserve(50);
}

void UnitsListNew::ForEach(const std::function<void(int, PaintUnit*)>& action) const {
    for (size_t i = 0; i < _units.size(); ++i) action(static_cast<int>(i), _units[i]);
}

void UnitsListNew::RemoveUnit(PaintUnit* unit) {
    auto it = std::find(_units.begin(), _units.end(), unit);
    if (it != _units.end()) _units.erase(it);
}

void UnitsListNew::RemoveHighest(int index) {
    for (int i = 0; i <= index && !_units.empty(); ++i) _units.front()->ReturnPantUnit();
}

void UnitsListNew::RemoveUnitAndHighest(PaintUnit* unit) {
    auto it = std::find(_units.begin(), _units.end(), unit);
    if (it != _units.end()) RemoveHighest(static_cast<int>(it - _units.begin()));
}

void UnitsListNew::RemoveAll() {
    while (!_units.empty()) {
        size_t before = _units.size();
        _units.front()->ReturnPantUnit();
        // A unit whose gun is gone cannot take itself out; drop it rather than loop for ever.
        if (_units.size() == before) _units.erase(_units.begin());
    }
}

}  // namespace Tolvern
