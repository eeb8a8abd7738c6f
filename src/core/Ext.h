#pragma once
// Small operations shared by the whole game: bits, ranges, list edits and shuffling.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/SystemRandom.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class Transform;
}

namespace Common {

class Ext {
public:
    // "<scene>/<root>/.../<name>": the scene's name, then each object's name from the root down.
    static std::string GetPath(const engine::Transform* transform);

    // Clock-seeded when first used; Shuffle draws from it.
    static engine::SystemRandom& rand() {
        static engine::SystemRandom generator;
        return generator;
    }

    static uint8_t ToByte(int i) { return static_cast<uint8_t>(i & 0xFF); }

    // `bit` is taken modulo 32 the way a shift count is (33 -> 1, -1 -> 31).
    static bool IsBitSet(int value, int bit) { return (static_cast<uint32_t>(value) >> (bit & 31)) & 1u; }
    static void SetBit(int& value, int bit, bool on) {
        uint32_t mask = 1u << (bit & 31);
        uint32_t v = static_cast<uint32_t>(value);
        value = static_cast<int>(on ? (v | mask) : (v & ~mask));
    }

    static bool IsInRange01(float x) { return x > 0 && x < 1; }

    // Strictly inside the view: a point on the screen edge or behind the camera is not.
    static bool IsPointInViewport(const engine::Camera* camera, engine::Vector3 point) {
        engine::Vector3 p = camera->WorldToViewportPoint(point);
        return IsInRange01(p.x) && IsInRange01(p.y) && p.z > 0;
    }
    static bool IsLineInViewport(const engine::Camera* camera, engine::Vector3 a, engine::Vector3 b) {
        return IsPointInViewport(camera, a) && IsPointInViewport(camera, b);
    }
    static bool IsMoreThan0(float x) { return x > 0; }

    // Walks by index from the front and tests the same index again after a removal.
    template <class T, class Pred>
    static void RemoveWhere(std::vector<T>& list, Pred removeIf) {
        for (size_t i = 0; i < list.size();) {
            if (removeIf(list[i]))
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }

    // n = count; while n > 1: k = a draw in [0, n - 1], n decreases by 1, items k and n swap.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rand().Next(n);
            --n;
            Swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    template <class T>
    static void Swap(T& a, T& b) {
        T t = std::move(a);
        a = std::move(b);
        b = std::move(t);
    }
    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        Swap(list.at(static_cast<size_t>(i)), list.at(static_cast<size_t>(j)));
    }
};

}  // namespace Common
