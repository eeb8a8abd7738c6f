#pragma once
// A loot database looked up by item database id.
namespace Tolvern::Saves {

template <class T>
class ILootDB {
public:
    virtual ~ILootDB() = default;
    virtual bool TryGetValue(int id, T*& value) const = 0;
};

}  // namespace Tolvern::Saves
