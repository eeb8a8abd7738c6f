/*
 * Each instance draws from its own 64-bit Mersenne Twister, and the bounded integer overloads
 * scale NextDouble, so one call uses up one engine output. Default construction takes its seed
 * from state shared by the whole process under a mutex: either a pinned sequence or the clock
 * mixed with a counter.
 */
#include "engine/math/SystemRandom.h"

#include <chrono>
#include <climits>
#include <mutex>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {
std::mutex gSeedMutex;
std::optional<int> gNextDefaultSeed;

uint64_t DefaultSeed() {
    std::lock_guard<std::mutex> lock(gSeedMutex);
    if (gNextDefaultSeed) {
        int seed = *gNextDefaultSeed;
        // The step goes through unsigned, so a seed of INT_MAX wraps to INT_MIN instead of
        // overflowing. Pinning 5 hands out 5, 6, 7 in turn.
        gNextDefaultSeed = static_cast<int>(static_cast<uint32_t>(seed) + 1u);
        return static_cast<uint32_t>(seed);
    }
    static uint64_t counter = 0;
    // Two instances made in the same clock tick must still differ.
    uint64_t t = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return t ^ (++counter * 0x9E3779B97F4A7C15ull);
}
}  // namespace

SystemRandom::SystemRandom() : engine_(DefaultSeed()) {}
SystemRandom::SystemRandom(int seed) : engine_(static_cast<uint32_t>(seed)) {}

void SystemRandom::SetDefaultSeed(std::optional<int> seed) {
    std::lock_guard<std::mutex> lock(gSeedMutex);
    gNextDefaultSeed = seed;
}

double SystemRandom::NextDouble() {
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53; the largest result
    // is 1 - 2^-53.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

int SystemRandom::Next() {
    return Next(INT_MAX);
}

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.\nParameter name: maxValue");
    return static_cast<int>(NextDouble() * maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException(
            "'minValue' cannot be greater than maxValue.\nParameter name: minValue");
    // Needs 64 bits: INT_MIN to INT_MAX spans 2^32 - 1, which does not fit an int.
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    return static_cast<int>(minValue + static_cast<int64_t>(NextDouble() * static_cast<double>(range)));
}

void SystemRandom::NextBytes(std::vector<uint8_t>& buffer) {
    // Spends one engine draw per byte and keeps its top 8 bits.
    for (auto& b : buffer) b = static_cast<uint8_t>(engine_() >> 56);
}

}  // namespace engine
