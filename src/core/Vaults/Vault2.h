#pragma once
// List registry in insertion order with a uniformly random pick.
#include <utility>

#include "core/Vaults/IVault.h"
#include "engine/collections/List.h"
#include "engine/math/Random.h"

namespace Tolvern {

template <typename T>
class Vault2 : public IVault<T> {
public:
    int Count() const override { return _items.Count(); }
    // Throws ArgumentOutOfRangeException outside 0 .. Count - 1.
    const T& operator[](int index) const { return _items[index]; }
    // A fresh view each call; it reflects later changes.
    engine::ReadOnlyList<T> Items() const override { return engine::ReadOnlyList<T>(_items); }
    // Duplicates are kept.
    void Add(T item) override { _items.Add(std::move(item)); }
    // First occurrence only; absent items are ignored.
    void Remove(const T& item) override { _items.Remove(item); }
    void Clear() override { _items.Clear(); }
    // One draw of the global Random; an empty vault throws ArgumentOutOfRangeException.
    const T& GetRandomElement() const { return _items[engine::Random::Range(0, Count())]; }

private:
    engine::List<T> _items;
};

}  // namespace Tolvern
