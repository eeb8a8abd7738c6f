#pragma once
// A random element of an array, drawn with the global random source (one draw).
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"

class ExtArr {
public:
    // An empty array fails with IndexOutOfRangeException.
    template <class T>
    static const T& GetRandom(const std::vector<T>& array) {
        int index = engine::Random::Range(0, static_cast<int>(array.size()));
        if (index < 0 || static_cast<size_t>(index) >= array.size()) throw engine::IndexOutOfRangeException();
        return array[static_cast<size_t>(index)];
    }
};
