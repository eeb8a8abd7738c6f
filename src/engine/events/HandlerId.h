#pragma once
// Identity of a subscribed handler, so it can be removed again: either the token Add returned,
// or the (object, method) pair it was made from. Lambdas have no comparable identity, so they
// are removed by token.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <typeindex>
#include <typeinfo>

namespace engine {

using EventToken = uint64_t;

struct HandlerId {
    EventToken token = 0;
    bool hasPair = false;
    const void* object = nullptr;
    std::type_index methodType = typeid(void);
    std::array<unsigned char, 32> method{};

    bool SamePair(const HandlerId& o) const {
        return hasPair && o.hasPair && object == o.object && methodType == o.methodType && method == o.method;
    }

    static EventToken NextToken() {
        static std::atomic<EventToken> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    // (object, member or free function pointer); the object may be null for free functions.
    template <typename M>
    static HandlerId ForPair(const void* object, M method) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 32>), "unexpected method pointer size");
        HandlerId id;
        id.hasPair = true;
        id.object = object;
        id.methodType = typeid(M);
        std::memcpy(id.method.data(), &method, sizeof(M));
        return id;
    }
};

}  // namespace engine
