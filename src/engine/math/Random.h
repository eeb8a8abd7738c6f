#pragma once
// The game-wide random source: one seedable generator with savable state, main thread only.
//
// Every call takes a fixed number of 32-bit draws, so a seeded sequence of calls always
// reproduces the same results:
//   value, Range(float, float), Range(int, int) ........ 1 draw
//   insideUnitCircle, onUnitSphere ...................... 2 draws
//   insideUnitSphere, rotation .......................... 3 draws
// Until InitState is called the generator starts from InitState(0).
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& s);

    // Uniform in [0, 1]; both 0 and 1 can come out.
    static float value();
    // Uniform in [min, max]; both ends can come out. Works with min > max too.
    static float Range(float min, float max);
    // Uniform in [min, max - 1]; min == max gives min, and min > max gives [max + 1, min].
    static int Range(int min, int max);
    // Uniform in the unit disc / ball, and on the unit sphere.
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();

    // Raw 32-bit draw; the building block of everything above.
    static uint32_t NextUInt();

private:
    static State state_;
};

}  // namespace engine
