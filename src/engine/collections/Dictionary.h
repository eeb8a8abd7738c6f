#pragma once
// Hash map with the runtime's iteration order: entries live in an array; a new entry takes the
// most recently freed slot, otherwise the next unused one; Clear starts the array afresh.
// Iteration walks the array, so the order is fully determined by the sequence of Add/Remove.
// Any change (including overwriting a value) invalidates running enumerations, which then throw
// InvalidOperationException on their next step.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/collections/SlotTable.h"

namespace engine {

template <typename K, typename V>
struct KeyValuePair {
    K Key;
    V Value;
};

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class Dictionary {
public:
    using Pair = KeyValuePair<const K, V>;
    using Table = collections_detail::SlotTable<K, Pair, Hash, Eq>;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<K, V>> items) {
        for (auto& [k, v] : items) Add(k, v);
    }

    int Count() const { return table_.Count(); }
    bool ContainsKey(const K& key) const { return table_.Contains(key); }
    bool ContainsValue(const V& value) const {
        for (const auto& e : table_.slots)
            if (e && e->Value == value) return true;
        return false;
    }

    // Throws ArgumentException when the key is present.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw ArgumentException("An item with the same key has already been added.");
        table_.Insert(key, Pair{key, std::move(value)});
    }
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        table_.Insert(key, Pair{key, std::move(value)});
        return true;
    }
    // Inserts or overwrites (the indexer's setter).
    void Set(const K& key, V value) {
        if (Pair* e = table_.Find(key)) {
            e->Value = std::move(value);
            ++table_.version;
        } else {
            table_.Insert(key, Pair{key, std::move(value)});
        }
    }
    // Throws KeyNotFoundException for a missing key.
    V& At(const K& key) {
        Pair* e = table_.Find(key);
        if (!e) throw KeyNotFoundException("The given key was not present in the dictionary.");
        return e->Value;
    }
    const V& At(const K& key) const { return const_cast<Dictionary*>(this)->At(key); }
    const V& operator[](const K& key) const { return At(key); }

    // d[k] = v inserts or overwrites; reading d[k] throws for a missing key.
    class Ref {
    public:
        Ref(Dictionary& d, const K& k) : d_(d), k_(k) {}
        Ref& operator=(V v) {
            d_.Set(k_, std::move(v));
            return *this;
        }
        Ref& operator=(const Ref& other) { return *this = static_cast<const V&>(other); }
        operator V&() const { return d_.At(k_); }

    private:
        Dictionary& d_;
        K k_;
    };
    Ref operator[](const K& key) { return Ref(*this, key); }

    bool TryGetValue(const K& key, V& out) const {
        const Pair* e = table_.Find(key);
        out = e ? e->Value : V{};
        return e != nullptr;
    }
    // Pointer to the value, or null: a lookup without a copy.
    V* Find(const K& key) {
        Pair* e = table_.Find(key);
        return e ? &e->Value : nullptr;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    bool Remove(const K& key) { return table_.Remove(key); }
    void Clear() { table_.Clear(); }

    // Snapshots in iteration order.
    std::vector<K> Keys() const {
        std::vector<K> out;
        for (const auto& e : table_.slots)
            if (e) out.push_back(e->Key);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (const auto& e : table_.slots)
            if (e) out.push_back(e->Value);
        return out;
    }

    using iterator = collections_detail::SlotIterator<Table, Pair>;
    using const_iterator = collections_detail::SlotIterator<const Table, const Pair>;
    iterator begin() { return iterator(&table_, 0); }
    iterator end() { return iterator(&table_, iterator::kEnd); }
    const_iterator begin() const { return const_iterator(&table_, 0); }
    const_iterator end() const { return const_iterator(&table_, const_iterator::kEnd); }

private:
    Table table_;
};

}  // namespace engine
