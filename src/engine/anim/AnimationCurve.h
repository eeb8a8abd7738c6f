#pragma once
// A curve of keys with tangents, as the editor makes them.
//
// Between two keys the value is the cubic Hermite of their values and of the first key's out
// tangent and the second key's in tangent (tangents are slopes: value per unit of time). An
// infinite tangent on either side makes that span a step holding the first key's value. Before
// the first key and after the last the curve holds their values (clamped ends). An empty curve
// reads 0, a one-key curve that key's value. Evaluate allocates nothing.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (a later key at an existing time
    // replaces the earlier one).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // The index where the key went.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
