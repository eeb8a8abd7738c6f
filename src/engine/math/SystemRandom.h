#pragma once
// Instance random generator with the runtime's API (Next, NextDouble), independent of the
// global Random. Default construction seeds from the clock unless a test pinned the seeds.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed);

    // [0, INT_MAX).
    int Next();
    // [0, maxValue); 0 for maxValue 0; throws ArgumentOutOfRangeException for a negative bound.
    int Next(int maxValue);
    // [minValue, maxValue); minValue == maxValue gives minValue; throws ArgumentOutOfRangeException
    // when minValue > maxValue.
    int Next(int minValue, int maxValue);
    // [0, 1).
    double NextDouble();
    void NextBytes(std::vector<uint8_t>& buffer);

    // Makes default-constructed instances deterministic: the n-th one after this call gets
    // seed + n. nullopt returns to clock seeding.
    static void SetDefaultSeed(std::optional<int> seed);

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
