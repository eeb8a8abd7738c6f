#pragma once
// The slot discipline shared by Dictionary and HashSet, which fixes their iteration order:
// entries live in an array; a new entry takes the most recently freed slot, otherwise the next
// unused one; Clear starts the array afresh. Every change bumps a version, so a running
// enumeration throws InvalidOperationException on its next step.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/collections/Enumeration.h"

namespace engine::collections_detail {

template <typename Key, typename Entry, typename Hash, typename Eq>
struct SlotTable {
    std::vector<std::optional<Entry>> slots;
    std::vector<int> freeSlots;  // most recently freed last
    std::unordered_map<Key, int, Hash, Eq> index;
    uint64_t version = 0;

    int Count() const { return static_cast<int>(index.size()); }
    bool Contains(const Key& key) const { return index.count(key) != 0; }

    Entry* Find(const Key& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &*slots[it->second];
    }
    const Entry* Find(const Key& key) const { return const_cast<SlotTable*>(this)->Find(key); }

    // The caller has checked that the key is absent.
    void Insert(const Key& key, Entry entry) {
        int slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot].emplace(std::move(entry));
        } else {
            slot = static_cast<int>(slots.size());
            slots.emplace_back(std::in_place, std::move(entry));
        }
        index.emplace(key, slot);
        ++version;
    }

    bool Remove(const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        int slot = it->second;
        index.erase(it);
        slots[slot].reset();
        freeSlots.push_back(slot);
        ++version;
        return true;
    }

    void Clear() {
        if (slots.empty()) return;
        slots.clear();
        freeSlots.clear();
        index.clear();
        ++version;
    }
};

// Walks the live slots of a table. end() is a sentinel rather than the array size, so a loop
// whose body adds an entry during the last step still reaches the version check instead of
// stopping quietly.
template <typename Table, typename Value>
class SlotIterator {
public:
    static constexpr size_t kEnd = SIZE_MAX;

    SlotIterator(Table* table, size_t i) : table_(table), i_(i), version_(table->version) { Skip(); }
    Value& operator*() const {
        CheckVersion(version_, table_->version);
        return *table_->slots[i_];
    }
    Value* operator->() const { return &**this; }
    SlotIterator& operator++() {
        CheckVersion(version_, table_->version);
        ++i_;
        Skip();
        return *this;
    }
    bool operator!=(const SlotIterator& o) const { return i_ != o.i_; }
    bool operator==(const SlotIterator& o) const { return i_ == o.i_; }

private:
    void Skip() {
        while (i_ < table_->slots.size() && !table_->slots[i_]) ++i_;
        if (i_ >= table_->slots.size()) i_ = kEnd;
    }
    Table* table_;
    size_t i_;
    uint64_t version_;
};

}  // namespace engine::collections_detail
