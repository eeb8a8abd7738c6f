/*
 * Maps a time to an eased value with stateless functions: each limits its input, then evaluates a
 * closed formula, so calls need no order. In curves ease at the start and Out curves at the end.
 * Apart from the sine, InOut curves stretch time to u in 0..2 and join two half-height pieces at u
 * = 1. The elastic curves share one helper for phase shift and amplitude and another for the wave.
 */
#include "core/Tween/TTween.h"

#include "engine/math/Mathf.h"

namespace TavrinTween {

using engine::Mathf;

namespace {
constexpr float kPi = Mathf::PI;

float Clamp(float t) {
    return t < 0.0f ? 0.0f : Mathf::Min(t, 1.0f);
}

// Shift and amplitude of the elastic curves: with a < 1 the curve starts at a trough
// (quarter-period shift, unit amplitude); otherwise the shift is 2p/pi * asin(1/a).
void ElasticShape(float a, float p, float& s, float& amplitude) {
    // This branch also keeps a = 0 out of the division and 1/a within the domain of asin. At a = 1
    // the shift is a whole period: asin(1) = pi/2, so s = p.
    if (a < 1.0f) {
        s = p / 4.0f;
        amplitude = 1.0f;
    } else {
        s = 2.0f * p / kPi * Mathf::Asin(1.0f / a);
        amplitude = a;
    }
}

// Sine of period p that crosses zero at x = s. It divides by p, so callers replace a zero period
// first.
float Wave(float x, float s, float p) {
    return Mathf::Sin((x - s) * (2.0f * kPi) / p);
}
}  // namespace

float TTween::InSine(float t) {
    return 1.0f - Mathf::Cos(Clamp(t) * kPi / 2.0f);
}
float TTween::OutSine(float t) {
    return Mathf::Sin(Clamp(t) * kPi / 2.0f);
}
float TTween::InOutSine(float t) {
    return -0.5f * (Mathf::Cos(kPi * Clamp(t)) - 1.0f);
}

float TTween::InQuad(float t) {
    t = Clamp(t);
    return t * t;
}
float TTween::OutQuad(float t) {
    t = Clamp(t);
    return -t * (t - 2.0f);
}
float TTween::InOutQuad(float t) {
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return 0.5f * u * u;
    return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float TTween::InCubic(float t) {
    t = Clamp(t);
    return t * t * t;
}
float TTween::OutCubic(float t) {
    float v = Clamp(t) - 1.0f;
    return v * v * v + 1.0f;
}
float TTween::InOutCubic(float t) {
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return 0.5f * u * u * u;
    float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float TTween::InQuart(float t) {
    t = Clamp(t);
    return t * t * t * t;
}
float TTween::OutQuart(float t) {
    // v runs from -1 to 0. An even power loses its sign, so the curve is negated here, while the
    // cubic and quintic just add 1.
    float v = Clamp(t) - 1.0f;
    return -(v * v * v * v - 1.0f);
}
float TTween::InOutQuart(float t) {
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return 0.5f * u * u * u * u;
    float v = u - 2.0f;
    return -0.5f * (v * v * v * v - 2.0f);
}

float TTween::InQuint(float t) {
    t = Clamp(t);
    return t * t * t * t * t;
}
float TTween::OutQuint(float t) {
    float v = Clamp(t) - 1.0f;
    return v * v * v * v * v + 1.0f;
}
float TTween::InOutQuint(float t) {
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

float TTween::InExpo(float t) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    // The formula gives 2^-10 at t = 0, not 0, so the start needs its own return.
    if (t == 0.0f) return 0.0f;
    return Mathf::Exp2(10.0f * (t - 1.0f));
}
float TTween::OutExpo(float t) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    // The formula stops at 1 - 2^-10 here; the start needs no such case, as 1 - 2^0 is 0.
    if (t == 1.0f) return 1.0f;
    return 1.0f - Mathf::Exp2(-10.0f * t);
}
float TTween::InOutExpo(float t) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * Mathf::Exp2(10.0f * (u - 1.0f));
    return 0.5f * (2.0f - Mathf::Exp2(-10.0f * (u - 1.0f)));
}

float TTween::InCirc(float t) {
    t = Clamp(t);
    // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. The clamp keeps the root's argument from
    // going negative.
    return -(Mathf::Sqrt(1.0f - t * t) - 1.0f);
}
float TTween::OutCirc(float t) {
    float v = Clamp(t) - 1.0f;
    return Mathf::Sqrt(1.0f - v * v);
}
float TTween::InOutCirc(float t) {
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return -0.5f * (Mathf::Sqrt(1.0f - u * u) - 1.0f);
    float v = u - 2.0f;
    return 0.5f * (Mathf::Sqrt(1.0f - v * v) + 1.0f);
}

float TTween::InBack(float t, float s) {
    t = Clamp(t);
    // Negative while 0 < t < s / (s + 1) for positive s: s = 1 and t = 0.25 give 0.0625 * -0.5 =
    // -0.03125. At t = 1 the result is 1 for any s.
    return t * t * ((s + 1.0f) * t - s);
}
float TTween::OutBack(float t, float s) {
    float v = Clamp(t) - 1.0f;
    return v * v * ((s + 1.0f) * v + s) + 1.0f;
}
float TTween::InOutBack(float t, float s) {
    // Both halves use the same k, so each gives 0.5 at u = 1 whatever s is.
    float k = s * 1.525f;
    float u = 2.0f * Clamp(t);
    if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
    float v = u - 2.0f;
    return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
}

// Mirror of OutElastic with the same 2*pi wave, so that it ends on 1 like its siblings.
float TTween::InElastic(float t, float a, float p) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    if (t == 0.0f) return 0.0f;
    // The formula's value at w = 0 depends on the shift (a = 1 gives 0), so the end is fixed here.
    if (t == 1.0f) return 1.0f;
    if (p == 0.0f) p = 0.3f;
    float s, amplitude;
    ElasticShape(a, p, s, amplitude);
    float w = t - 1.0f;
    return -(amplitude * Mathf::Exp2(10.0f * w) * Wave(w, s, p));
}
float TTween::OutElastic(float t, float a, float p) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (p == 0.0f) p = 0.3f;
    float s, amplitude;
    ElasticShape(a, p, s, amplitude);
    return amplitude * Mathf::Exp2(-10.0f * t) * Wave(t, s, p) + 1.0f;
}
float TTween::InOutElastic(float t, float a, float p) {
    if (t < 0.0f) return 0.0f;
    t = Clamp(t);
    if (t == 0.0f) return 0.0f;
    float u = 2.0f * t;
    if (u == 2.0f) return 1.0f;
    if (p == 0.0f) p = 0.3f * 1.5f;
    float s, amplitude;
    ElasticShape(a, p, s, amplitude);
    float w = u - 1.0f;
    // With a below 1 both halves come to 0.5 at w = 0, since Wave is -1 there.
    if (u < 1.0f) return -0.5f * (amplitude * Mathf::Exp2(10.0f * w) * Wave(w, s, p));
    return amplitude * Mathf::Exp2(-10.0f * w) * Wave(w, s, p) * 0.5f + 1.0f;
}

float TTween::OutBounce(float t) {
    if (t < 0.0f) return 0.0f;
    t = Mathf::Min(t, 1.0f);
    // k is 2.75 squared, so the first arc reaches 1 at t = 1/2.75. The later arcs are the same
    // parabola, moved so that they meet at 1: at t = 2/2.75 the second gives 0.25 + 0.75. Changing
    // one constant alone breaks a join.
    const float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        float v = t - 1.5f / 2.75f;
        return k * v * v + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        float v = t - 2.25f / 2.75f;
        return k * v * v + 0.9375f;
    }
    float v = t - 2.625f / 2.75f;
    return k * v * v + 0.984375f;
}
float TTween::InBounce(float t) {
    return 1.0f - OutBounce(1.0f - Clamp(t));
}
float TTween::InOutBounce(float t) {
    t = Clamp(t);
    float u = 2.0f * t;
    if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - u));
    return 0.5f * OutBounce(u - 1.0f) + 0.5f;
}

float TTween::JumpLinear(float t) {
    float v = 2.0f * Clamp(t) - 1.0f;
    return 1.0f - v * v;
}
float TTween::JumpSine(float t) {
    return (Mathf::Cos(kPi + 2.0f * kPi * Clamp(t)) + 1.0f) / 2.0f;
}

}  // namespace TavrinTween
