/*
 * Defines a float colour for arithmetic and an 8-bit colour for compact storage, with implicit
 * conversions both ways. Float arithmetic works on all four channels, alpha included, and does not
 * clamp, so results may leave 0..1 until conversion to bytes clamps them. Equality is approximate
 * for the float type and exact for the byte type.
 */
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

// Linear RGBA in floats, nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Default construction gives transparent black, the same value as clear, and not opaque black.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Without an alpha argument the colour is opaque.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

    // Only declared here because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // Indexes 0, 1 and 2 select r, g and b; every other index selects a.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so a grey keeps its own value; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so an opaque black gives 0.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    // "RGBA(r, g, b, a)" with three decimals.
    std::string ToString() const;

    // t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    // t outside [0, 1] extrapolates: from 0 to 0.5 at t = 2 gives 1.
    static Color LerpUnclamped(Color a, Color b, float t);
    // h, s, v in [0, 1]; alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    // Returns through the three references and drops alpha. Colours without a hue report h = 0 and
    // s = 0.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not pure (1, 1, 0): as bytes this is (255, 235, 4).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Alpha is added as well, so the sum of two opaque colours has alpha 2.
inline Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
inline Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel, so multiplying by white leaves a colour unchanged.
inline Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
inline Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
inline Color operator*(float d, Color x) {
    return x * d;
}
inline Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}
// Approximate, like the vectors: squared difference below 1e-10.
inline bool operator==(Color x, Color y) {
    return Vector4(x) == Vector4(y);
}
inline bool operator!=(Color x, Color y) {
    return !(x == y);
}
std::ostream& operator<<(std::ostream& os, Color c);

// 8-bit RGBA.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to [0, 1], scaled by 255 and rounded half to even.
    Color32(Color c);
    // Dividing by 255 maps byte 255 to exactly 1, and each byte survives the trip to float and
    // back.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // t is clamped to [0, 1], and fractional channel results are truncated.
    static Color32 Lerp(Color32 x, Color32 y, float t);
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);
    friend constexpr bool operator==(Color32 x, Color32 y) = default;
    std::string ToString() const;
};
std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace engine
