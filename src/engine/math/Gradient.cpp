/*
 * Evaluates a colour ramp by sampling colour keys and alpha keys separately with one shared
 * template, then joining the results. Sampling relies on the time order that SetKeys establishes.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the key at or after t, and the interpolation weight from the key before it.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Value (*get)(const Key&),
             Lerp lerp) {
    if (keys.empty()) return none;
    // The negated test also catches NaN, which passes through the clamp and ends at the first key.
    if (!(t > keys.front().time)) return get(keys.front());
    if (!(t < keys.back().time)) return get(keys.back());
    // t now lies strictly between the first and last times, so the scan stops at a valid key. With
    // keys at 0, 0.5 and 1, t = 0.25 stops at i = 1 with weight 0.5.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (mode == GradientMode::Fixed) return get(b);
    float span = b.time - a.time;
    float w = span > 0 ? (t - a.time) / span : 1.0f;
    return lerp(get(a), get(b), w);
}

Color ColorOf(const GradientColorKey& k) { return k.color; }
float AlphaOf(const GradientAlphaKey& k) { return k.alpha; }

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample(colorKeys_, t, mode, Color(1, 1, 1, 1), &ColorOf,
                     [](Color a, Color b, float w) { return Color::Lerp(a, b, w); });
    float alpha = Sample(alphaKeys_, t, mode, 1.0f, &AlphaOf, [](float a, float b, float w) { return a + (b - a) * w; });
    // Replaces the alpha blended from the colour keys, which therefore has no effect.
    c.a = alpha;
    return c;
}

}  // namespace engine
