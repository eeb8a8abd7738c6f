#pragma once
// Recycled storage for objects that come and go often (a bot's next place to walk to), so that
// making one allocates nothing once warm. `PoolAllocator` hands a pool to std::allocate_shared:
// the object and its count share one block, and every block holds the pool alive, so a block
// released after its owner dropped the pool still goes back to it, and the pool frees its
// blocks when the last one is gone.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool() {
        for (void* p : free_) ::operator delete(p, size_);
    }

    // A block of `bytes`: a kept one when it is the pool's size (the size of its first request),
    // else fresh storage that Give frees again.
    void* Take(std::size_t bytes) {
        if (size_ == 0) size_ = bytes;
        if (bytes != size_) return ::operator new(bytes);
        if (free_.empty()) return ::operator new(size_);
        void* p = free_.back();
        free_.pop_back();
        return p;
    }
    void Give(void* p, std::size_t bytes) {
        if (bytes != size_) {
            ::operator delete(p, bytes);
            return;
        }
        free_.push_back(p);
    }
    std::size_t kept() const { return free_.size(); }

private:
    std::size_t size_ = 0;
    std::vector<void*> free_;
};

template <class T>
struct PoolAllocator {
    using value_type = T;
    std::shared_ptr<BlockPool> pool;

    explicit PoolAllocator(std::shared_ptr<BlockPool> p) : pool(std::move(p)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& o) : pool(o.pool) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned blocks are not pooled");
        return static_cast<T*>(pool->Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { pool->Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>& o) const {
        return pool == o.pool;
    }
};

}  // namespace engine
