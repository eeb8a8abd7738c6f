/*
 * Checks the pitch against a table of position pairs covering the level result up close, both
 * signs, equal heights and a diagonal offset.
 */
#include "weapons/AngleCalculator.h"

#include <gtest/gtest.h>

namespace {

using Tolvern::Weapon::AngleCalculator;

TEST(AngleCalculator, PitchFromHeightAndHorizontalDistance) {
    struct Case {
        engine::Vector3 from, to;
        float degrees;
    };
    // In the last row 3 and 4 make a flat distance of 5, and atan(5.196152 / 5) is 46.102 degrees.
    const Case cases[] = {
        {{0, 0, 0}, {3.99f, 10, 0}, 0},  // closer than 4 horizontally: level
        {{0, 0, 0}, {0, -50, 0}, 0},
        {{0, 0, 0}, {4, 4, 0}, 45},
        {{0, 0, 0}, {0, -4, 4}, -45},
        {{1, 2, 1}, {1, 2, 11}, 0},  // same height
        {{0, 5, 0}, {3, 5 + 5.196152f, 4}, 46.102f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleCalculator::GetAngle(c.from, c.to), c.degrees, 1e-3f)
            << c.to.x << "," << c.to.y << "," << c.to.z;
    }
}

}  // namespace
