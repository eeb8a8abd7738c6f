/*
 * Implements colour blending, HSV conversion, text output and the step from float channels to
 * bytes. The clamped blends limit t and pass it to the unclamped ones. Conversion to Color32
 * rounds, while blending two Color32 values truncates.
 */
#include "engine/math/Color.h"

#include <cstdio>

#include "engine/text/MathText.h"

namespace engine {

Color Color::Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    // Only the fraction of the hue counts, so 1.25 acts as 0.25. A hue of 1/3 gives h6 = 2, sector
    // 2 and f = 0, which at full s and v is pure green.
    float h6 = (h - Mathf::Floor(h)) * 6.0f;
    int sector = ToInt32(Mathf::Floor(h6)) % 6;
    float f = h6 - Mathf::Floor(h6);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float max = c.maxColorComponent();
    float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float delta = max - min;
    v = max;
    // Black and greys have no hue, and returning here avoids dividing by zero below.
    if (max <= 0.0f || delta == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / max;
    float hue;
    if (max == c.r)
        hue = (c.g - c.b) / delta;
    else if (max == c.g)
        hue = 2.0f + (c.b - c.r) / delta;
    else
        hue = 4.0f + (c.r - c.g) / delta;
    hue /= 6.0f;
    // Red as the maximum with more blue than green gives a negative hue: magenta (1, 0, 1) yields
    // -1/6, which wraps to 5/6.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

std::string Color::ToString() const {
    return engine::ToString(*this, "F3");
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << c.ToString();
}

namespace {
uint8_t ToByte(float channel) {
    // Clamping comes first so that the rounded value fits a byte.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
    // y - x is computed as int, so a falling channel gives a negative step. The fraction is
    // dropped: 0 to 255 at 0.5 is 127.5 and becomes 127.
    return static_cast<uint8_t>(ToInt32(static_cast<float>(x) + static_cast<float>(y - x) * t));
}
}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

std::string Color32::ToString() const {
    char buf[64];
    // The longest result, with four three-digit channels, is 24 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << c.ToString();
}

}  // namespace engine
