#pragma once
// What dynamic_cast gives from one most-derived component class to each target type asked of it.
// For a fixed most-derived class the cast from its Component base to a target is either always
// impossible or always the same byte offset, so the answer is worked out once per (class, target)
// and read afterwards without a lock: a lookup is a hash probe on the target's type_info address
// instead of the runtime's walk of the class hierarchy (which compares type names at every failed
// step). Tables only grow; a replaced table is kept until the memo dies, so a reader on another
// thread never sees freed storage.
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {

class CastMemo {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

    CastMemo() = default;
    CastMemo(const CastMemo&) = delete;
    CastMemo& operator=(const CastMemo&) = delete;

    // The stored offset for `target`, or false when it has not been asked yet.
    bool Find(const std::type_info* target, std::ptrdiff_t* offset) const {
        const Table* t = table_.load(std::memory_order_acquire);
        if (!t) return false;
        for (size_t i = Hash(target) & t->mask;; i = (i + 1) & t->mask) {
            const std::type_info* k = t->entries[i].key.load(std::memory_order_acquire);
            if (k == target) {
                *offset = t->entries[i].offset;
                return true;
            }
            if (!k) return false;
        }
    }

    void Add(const std::type_info* target, std::ptrdiff_t offset) {
        std::lock_guard<std::mutex> lock(writeLock_);
        Table* t = table_.load(std::memory_order_relaxed);
        if (!t || (count_ + 1) * 2 > t->mask + 1) t = Grow(t);
        if (Insert(*t, target, offset)) ++count_;
    }

private:
    struct Entry {
        std::atomic<const std::type_info*> key{nullptr};
        std::ptrdiff_t offset = 0;
    };
    struct Table {
        explicit Table(size_t size) : mask(size - 1), entries(new Entry[size]) {}
        size_t mask;
        std::unique_ptr<Entry[]> entries;
    };

    static size_t Hash(const std::type_info* p) {
        auto v = reinterpret_cast<std::uintptr_t>(p);
        return static_cast<size_t>((v >> 3) ^ (v >> 11));
    }

    // The offset is written before the key is published, so a reader that sees the key sees it.
    static bool Insert(Table& t, const std::type_info* target, std::ptrdiff_t offset) {
        for (size_t i = Hash(target) & t.mask;; i = (i + 1) & t.mask) {
            const std::type_info* k = t.entries[i].key.load(std::memory_order_relaxed);
            if (k == target) return false;
            if (!k) {
                t.entries[i].offset = offset;
                t.entries[i].key.store(target, std::memory_order_release);
                return true;
            }
        }
    }

    Table* Grow(Table* old) {
        auto next = std::make_unique<Table>(old ? (old->mask + 1) * 2 : 16);
        if (old)
            for (size_t i = 0; i <= old->mask; ++i)
                if (const std::type_info* k = old->entries[i].key.load(std::memory_order_relaxed))
                    Insert(*next, k, old->entries[i].offset);
        Table* raw = next.get();
        tables_.push_back(std::move(next));
        table_.store(raw, std::memory_order_release);
        return raw;
    }

    std::atomic<Table*> table_{nullptr};
    std::mutex writeLock_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<Table>> tables_;  // every table made, the current one last
};

}  // namespace engine
