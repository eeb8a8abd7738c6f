#pragma once
// Pure easing curves over a normalised time. Every function clamps t to [0, 1] first
// (t < 0 counts as 0, t > 1 as 1); only the back and elastic families leave [0, 1].
// Single-precision arithmetic throughout.

namespace TavrinTween {

class TTween {
public:
    static float InSine(float t);
    static float OutSine(float t);
    static float InOutSine(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
    static float InExpo(float t);
    static float OutExpo(float t);
    static float InOutExpo(float t);
    static float InCirc(float t);
    static float OutCirc(float t);
    static float InOutCirc(float t);
    // s: overshoot (the game passes 1 to 5).
    static float InBack(float t, float s);
    static float OutBack(float t, float s);
    static float InOutBack(float t, float s);
    // a: amplitude (below 1 means 1 with a quarter-period shift); p: period (0 picks a default).
    static float InElastic(float t, float a, float p);
    static float OutElastic(float t, float a, float p);
    static float InOutElastic(float t, float a, float p);
    static float InBounce(float t);
    static float OutBounce(float t);
    static float InOutBounce(float t);
    // 0 -> 1 at t = 0.5 -> 0: a parabola, and a cosine bump.
    static float JumpLinear(float t);
    static float JumpSine(float t);
};

}  // namespace TavrinTween
