#pragma once
// The ordered list of one stream gun's live units: index 0 is the newest, the highest index the
// oldest.
#include <array>
#include <functional>
#include <vector>

namespace Tolvern {

class PaintUnit;

class IUnitsList {
public:
    virtual ~IUnitsList() = default;
    virtual int Count() const = 0;
    virtual void Initialize() = 0;
    virtual PaintUnit* GetUnit(int index) const = 0;
    virtual void ForEach(const std::function<void(int, PaintUnit*)>& action) const = 0;
    virtual void AddUnit(PaintUnit* unit) = 0;
    virtual void RemoveAll() = 0;
    // Returns the unit and every older one.
    virtual void RemoveUnitAndHighest(PaintUnit* unit) = 0;
    virtual void RemoveUnit(PaintUnit* unit) = 0;
};

// A fixed array of 50 places; entries at and above the count are stale and ignored. Removing a
// unit cuts the list at the unit's first place in the whole array, stale places included, so
// removing the oldest pops it; removing a newer one drops it and everything older without
// returning them (normal play never does that).
class UnitsListOld : public IUnitsList {
public:
    static constexpr int kCapacity = 50;

    int Count() const override { return _count; }
    void Initialize() override;
    PaintUnit* GetUnit(int index) const override { return _unitsArray[static_cast<size_t>(index)]; }
    void ForEach(const std::function<void(int, PaintUnit*)>& action) const override;
    // A full list drops its oldest entry to make room (its gun returns the oldest unit first).
    void AddUnit(PaintUnit* unit) override;
    void RemoveAll() override { RemoveHighest(0); }
    void RemoveUnitAndHighest(PaintUnit* unit) override;
    void RemoveUnit(PaintUnit* unit) override;

private:
    void RemoveHighest(int index);
    int IndexOf(const PaintUnit* unit) const;

    std::array<PaintUnit*, kCapacity> _unitsArray{};
    int _count = 0;
};

// A growable list with the newest unit at the end; nothing creates it.
class UnitsListNew : public IUnitsList {
public:
    int Count() const override { return static_cast<int>(_units.size()); }
    void Initialize() override;
    PaintUnit* GetUnit(int index) const override { return _units[static_cast<size_t>(index)]; }
    void ForEach(const std::function<void(int, PaintUnit*)>& action) const override;
    void AddUnit(PaintUnit* unit) override { _units.push_back(unit); }
    void RemoveAll() override;
    void RemoveUnitAndHighest(PaintUnit* unit) override;
    void RemoveUnit(PaintUnit* unit) override;

private:
    void RemoveHighest(int index);
    std::vector<PaintUnit*> _units;
};

}  // namespace Tolvern
