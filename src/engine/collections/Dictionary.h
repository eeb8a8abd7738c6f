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

#include "engine/collections/Enumeration.h"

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

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<K, V>> items) {
        for (auto& [k, v] : items) Add(k, v);
    }

    int Count() const { return static_cast<int>(index_.size()); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    bool ContainsValue(const V& value) const {
        for (const auto& e : slots_)
            if (e && e->Value == value) return true;
        return false;
    }

    // Throws ArgumentException when the key is present.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw ArgumentException("An item with the same key has already been added.");
        Insert(key, std::move(value));
    }
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Insert(key, std::move(value));
        return true;
    }
    // Inserts or overwrites (the indexer's setter).
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            Insert(key, std::move(value));
        } else {
            slots_[it->second]->Value = std::move(value);
            ++version_;
        }
    }
    // Throws KeyNotFoundException for a missing key.
    V& At(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            throw KeyNotFoundException("The given key was not present in the dictionary.");
        return slots_[it->second]->Value;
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
        auto it = index_.find(key);
        if (it == index_.end()) {
            out = V{};
            return false;
        }
        out = slots_[it->second]->Value;
        return true;
    }
    // Pointer to the value, or null: a lookup without a copy.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->Value;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        int slot = it->second;
        index_.erase(it);
        slots_[slot].reset();
        freeSlots_.push_back(slot);
        ++version_;
        return true;
    }
    void Clear() {
        if (slots_.empty()) return;
        slots_.clear();
        freeSlots_.clear();
        index_.clear();
        ++version_;
    }

    // Snapshots in iteration order.
    std::vector<K> Keys() const {
        std::vector<K> out;
        for (const auto& e : slots_)
            if (e) out.push_back(e->Key);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (const auto& e : slots_)
            if (e) out.push_back(e->Value);
        return out;
    }

    template <typename D, typename P>
    class Iterator {
    public:
        Iterator(D* d, size_t i) : d_(d), i_(i), version_(d->version_) { Skip(); }
        P& operator*() const {
            collections_detail::CheckVersion(version_, d_->version_);
            return *d_->slots_[i_];
        }
        P* operator->() const { return &**this; }
        Iterator& operator++() {
            collections_detail::CheckVersion(version_, d_->version_);
            ++i_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (i_ < d_->slots_.size() && !d_->slots_[i_]) ++i_;
            if (i_ >= d_->slots_.size()) i_ = SIZE_MAX;
        }
        D* d_;
        size_t i_;
        uint64_t version_;
    };
    using iterator = Iterator<Dictionary, Pair>;
    using const_iterator = Iterator<const Dictionary, const Pair>;
    iterator begin() { return iterator(this, 0); }
    // end() is a sentinel rather than the array size, so a loop whose body adds an entry during
    // the last step still reaches the version check instead of stopping quietly.
    iterator end() { return iterator(this, SIZE_MAX); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, SIZE_MAX); }

private:
    void Insert(const K& key, V value) {
        int slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[slot].emplace(Pair{key, std::move(value)});
        } else {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back(std::in_place, Pair{key, std::move(value)});
        }
        index_.emplace(key, slot);
        ++version_;
    }

    std::vector<std::optional<Pair>> slots_;
    std::vector<int> freeSlots_;  // most recently freed last
    std::unordered_map<K, int, Hash, Eq> index_;
    uint64_t version_ = 0;
};

}  // namespace engine
