/*
 * Rounds doubles with ties going to the even neighbour.
 */
#include "engine/text/Math.h"

#include <cmath>

#include "engine/core/Exceptions.h"

namespace engine {

double Math::Round(double value) {
    double r = std::floor(value);
    double diff = value - r;
    // A tie moves up only from an odd floor: 2.5 stays at 2, 3.5 becomes 4.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

double Math::Round(double value, int digits) {
    if (digits < 0 || digits > 15) {
        throw ArgumentOutOfRangeException(
            "Rounding digits must be between 0 and 15, inclusive.\nParameter name: digits");
    }
    static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Doubles this large have no fraction left to round; NaN and infinities also return unchanged.
    if (std::fabs(value) >= 1e16 || !std::isfinite(value)) return value;
    double p = kPowers[digits];
    return Round(value * p) / p;
}

}  // namespace engine
