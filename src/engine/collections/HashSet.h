#pragma once
// Set with the same slot discipline as Dictionary: iteration follows the slot array, a new item
// takes the most recently freed slot, otherwise the next unused one; Clear starts afresh.
// Changes invalidate running enumerations (InvalidOperationException on their next step).
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/collections/SlotTable.h"

namespace engine {

template <typename T, typename Hash = std::hash<T>, typename Eq = std::equal_to<T>>
class HashSet {
    using Table = collections_detail::SlotTable<T, T, Hash, Eq>;

public:
    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& v : items) Add(v);
    }
    template <typename Range>
    explicit HashSet(const Range& items) {
        for (const auto& v : items) Add(v);
    }

    int Count() const { return table_.Count(); }
    bool Contains(const T& v) const { return table_.Contains(v); }

    // False when already present.
    bool Add(const T& v) {
        if (Contains(v)) return false;
        table_.Insert(v, v);
        return true;
    }
    bool Remove(const T& v) { return table_.Remove(v); }
    void Clear() { table_.Clear(); }
    template <typename Range>
    void UnionWith(const Range& other) {
        for (const auto& v : other) Add(v);
    }
    template <typename Range>
    void ExceptWith(const Range& other) {
        for (const auto& v : other) Remove(v);
    }
    template <typename Pred>
    int RemoveWhere(Pred pred) {
        int removed = 0;
        for (size_t i = 0; i < table_.slots.size(); ++i)
            if (table_.slots[i] && pred(*table_.slots[i])) {
                T copy = *table_.slots[i];
                Remove(copy);
                ++removed;
            }
        return removed;
    }
    // Snapshot in iteration order.
    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const auto& e : table_.slots)
            if (e) out.push_back(*e);
        return out;
    }

    using const_iterator = collections_detail::SlotIterator<const Table, const T>;
    const_iterator begin() const { return const_iterator(&table_, 0); }
    const_iterator end() const { return const_iterator(&table_, const_iterator::kEnd); }

private:
    Table table_;
};

}  // namespace engine
