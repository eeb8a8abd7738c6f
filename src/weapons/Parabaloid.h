#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern::Weapon {

// The grenade parabola: the record a grenade aim hands its gun, and the curve helpers the aim's
// dotted line, the grenade's flight and remote grenade shots share.
//
// Given an apex height parameter H, a height difference h (end y - start y, taken as +0.01 when
// |h| < 0.01) and a horizontal distance D, the curve's height above the start at horizontal
// distance s is y(s) = k s^2 - 2kv s, with H' = H + h when h > 0 (else H), the apex position
// v = (2D sqrt(H'(H' - h)) - 2D H') / (-2h) and k = h / (D^2 - 2vD): 0 at the start, h at the
// end, H' at the top. D must be above 0.
class Parabaloid {
public:
    struct ParabaloidSettings {
        float HeightDiff = 0;  // end height minus start height
        float MaxHeight = 0;
        float Distance = 0;  // horizontal start-to-end distance
        engine::Vector3 StartPosition;
        engine::Vector3 EndPosition;
    };

    // The slope, in degrees, 0.01 units after the start; `time` is not used (callers pass 0.01).
    static float GetAngle(float maxHeight, float heightDiff, float distance, float time);
    // The height above the start at `time` (0 start .. 1 end, not clamped) of the way.
    static float GetHeight(float maxHeight, float heightDiff, float distance, float time);
    // The settings with the end moved by a uniform random point of a disc of `radius` in x and
    // z; the end height and the other fields stay.
    static ParabaloidSettings RangeDestination(ParabaloidSettings settings, float radius);

private:
    struct Curve {
        double k, v;
    };
    static Curve Fit(float maxHeight, float heightDiff, float distance);
};

}  // namespace Tolvern::Weapon
