#pragma once
// Set with the same slot discipline as Dictionary: iteration follows the slot array, a new item
// takes the most recently freed slot, otherwise the next unused one; Clear starts afresh.
// Changes invalidate running enumerations (InvalidOperationException on their next step).
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/collections/Enumeration.h"

namespace engine {

template <typename T, typename Hash = std::hash<T>, typename Eq = std::equal_to<T>>
class HashSet {
public:
    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& v : items) Add(v);
    }
    template <typename Range>
    explicit HashSet(const Range& items) {
        for (const auto& v : items) Add(v);
    }

    int Count() const { return static_cast<int>(index_.size()); }
    bool Contains(const T& v) const { return index_.count(v) != 0; }

    // False when already present.
    bool Add(const T& v) {
        if (Contains(v)) return false;
        int slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[slot].emplace(v);
        } else {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back(v);
        }
        index_.emplace(v, slot);
        ++version_;
        return true;
    }
    bool Remove(const T& v) {
        auto it = index_.find(v);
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
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] && pred(*slots_[i])) {
                T copy = *slots_[i];
                Remove(copy);
                ++removed;
            }
        return removed;
    }
    // Snapshot in iteration order.
    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const auto& e : slots_)
            if (e) out.push_back(*e);
        return out;
    }

    class const_iterator {
    public:
        const_iterator(const HashSet* s, size_t i) : s_(s), i_(i), version_(s->version_) { Skip(); }
        const T& operator*() const {
            collections_detail::CheckVersion(version_, s_->version_);
            return *s_->slots_[i_];
        }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            collections_detail::CheckVersion(version_, s_->version_);
            ++i_;
            Skip();
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (i_ < s_->slots_.size() && !s_->slots_[i_]) ++i_;
            if (i_ >= s_->slots_.size()) i_ = SIZE_MAX;
        }
        const HashSet* s_;
        size_t i_;
        uint64_t version_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, SIZE_MAX); }

private:
    std::vector<std::optional<T>> slots_;
    std::vector<int> freeSlots_;  // most recently freed last
    std::unordered_map<T, int, Hash, Eq> index_;
    uint64_t version_ = 0;
};

}  // namespace engine
