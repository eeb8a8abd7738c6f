#pragma once
// Double-precision rounding with the runtime's rules: midpoints go to the even neighbour.
namespace engine {

class Math {
public:
    static double Round(double value);
    // Scales by 10^digits, rounds half to even and scales back, so 2.675 (stored just below)
    // gives 2.67. digits must be 0..15 (ArgumentOutOfRangeException otherwise).
    static double Round(double value, int digits);
};

}  // namespace engine
