#pragma once
// Arrays outside the object heap, shared with worker jobs.
//
// Persistent arrays live until their owner disposes them; temporary ones are meant to last one
// frame and come from a recycling store, so a frame that allocates the same sizes as the last
// one takes no new memory. Both are zero-filled. An array must be disposed explicitly: one that
// is destroyed, or assigned over, while still holding memory is a leak, counted and logged (the
// memory itself is freed). A temporary array still alive at the end of the frame after the one
// that made it is logged and counted once as well. Arrays are made and disposed on the main
// thread only; jobs read and write their elements.
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

enum class Allocator { Temp, Persistent };

namespace native {
// Raw blocks behind the arrays and the bookkeeping the leak checks read.
void* Allocate(std::size_t bytes, Allocator allocator);
void Free(void* data, Allocator allocator);
void CountLeak(const char* what);
// Containers alive now (arrays and transform arrays), and leaks since the last reset.
int LiveCount();
int LeakCount();
void ResetLeakCount();
// Logs and counts temporary arrays that outlived their frame (the frame loop calls it).
void CheckTemporaries();
}  // namespace native

template <class T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "native arrays hold plain values");

public:
    NativeArray() = default;
    NativeArray(int length, Allocator allocator) : length_(length > 0 ? length : 0), allocator_(allocator) {
        data_ = static_cast<T*>(native::Allocate(sizeof(T) * static_cast<std::size_t>(length_), allocator));
    }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;
    NativeArray(NativeArray&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), length_(std::exchange(o.length_, 0)), allocator_(o.allocator_) {}
    NativeArray& operator=(NativeArray&& o) noexcept {
        if (this != &o) {
            Leak();
            data_ = std::exchange(o.data_, nullptr);
            length_ = std::exchange(o.length_, 0);
            allocator_ = o.allocator_;
        }
        return *this;
    }
    ~NativeArray() { Leak(); }

    void Dispose() {
        if (data_) native::Free(data_, allocator_);
        data_ = nullptr;
        length_ = 0;
    }
    bool IsCreated() const { return data_ != nullptr; }
    int Length() const { return length_; }
    Allocator allocator() const { return allocator_; }

    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    std::span<T> AsSpan() { return {data_, static_cast<std::size_t>(length_)}; }
    std::span<const T> AsSpan() const { return {data_, static_cast<std::size_t>(length_)}; }

private:
    void Leak() {
        if (!data_) return;
        native::CountLeak("NativeArray");
        Dispose();
    }

    T* data_ = nullptr;
    int length_ = 0;
    Allocator allocator_ = Allocator::Persistent;
};

}  // namespace engine
