#pragma once
// Counts heap allocations made by the program, through replaced global operators new and
// delete. Include it in exactly one .cpp of an executable.
//
// The whole set is replaced (plain, array, nothrow, aligned, sized), all on malloc/free: a
// form left to the runtime would allocate through its own allocator while the memory may be
// released through one of these (std::stable_sort's buffer comes from the nothrow form and
// goes back through the plain delete), which the address sanitizer reports as a mismatch.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocations{0};

namespace detail {
inline void* CountedMalloc(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* CountedAlignedMalloc(std::size_t n, std::align_val_t al) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t alignment = std::max(static_cast<std::size_t>(al), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, alignment, n ? n : 1) != 0) return nullptr;
    return p;
}
}  // namespace detail
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t n) {
    if (void* p = bench::detail::CountedMalloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    if (void* p = bench::detail::CountedMalloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return bench::detail::CountedMalloc(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return bench::detail::CountedMalloc(n);
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t al) {
    if (void* p = bench::detail::CountedAlignedMalloc(n, al)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t al) {
    if (void* p = bench::detail::CountedAlignedMalloc(n, al)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlignedMalloc(n, al);
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return bench::detail::CountedAlignedMalloc(n, al);
}

[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
