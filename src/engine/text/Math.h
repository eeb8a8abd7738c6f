#pragma once
// Double-precision rounding with the runtime's rules: midpoints go to the even neighbour.
namespace engine {

class Math {
public:
    static double Round(double value);
    // Scales by 10^digits in double, rounds half to even and scales back, as the runtime does:
    // the scaled product is what decides, so 2.675 gives 2.68 (its product is exactly 267.5)
    // while 1.005 gives 1. digits must be 0..15 (ArgumentOutOfRangeException otherwise).
    static double Round(double value, int digits);
};

}  // namespace engine
