#include "paint/Shaders/PaintShaders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "engine/math/Mathf.h"
#include "engine/render/MaterialView.h"

namespace Tolvern {
namespace Paint {

using engine::Bounds;
using engine::Color;
using engine::MaterialView;
using engine::Shader;
using engine::ShaderDesc;
using engine::ShaderProperty;
using engine::ShaderPropertyType;
using engine::Texture;
using engine::Varyings;
using engine::Vector3;
using engine::Vector4;

namespace {

std::vector<int> Ids(const std::string& prefix, int count) {
    std::vector<int> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(Shader::PropertyToID(prefix + std::to_string(i)));
    return ids;
}

inline float EdgeStrength(float distance, float radius, float hardness) {
    if (!(radius > 0.0f) || !(distance <= radius)) return 0.0f;
    float t = distance / radius;
    float soft = 1.0f - std::clamp(hardness, 0.0f, 1.0f);
    if (soft <= 1e-4f) return 1.0f;
    return std::clamp((1.0f - t) / soft, 0.0f, 1.0f);
}

inline Color Over(const Color& under, const Color& over, float a) {
    return Color(under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a,
                 under.b + (over.b - under.b) * a, under.a + (over.a - under.a) * a);
}

// Distance from p to the segment a-b, optionally in the ground plane only.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b, bool useY) {
    if (!useY) {
        p.y = 0;
        a.y = 0;
        b.y = 0;
    }
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

Bounds CapsuleBox(Vector3 a, Vector3 b, float r, bool infiniteY) {
    Vector3 mn = Vector3::Min(a, b) - Vector3(r, r, r), mx = Vector3::Max(a, b) + Vector3(r, r, r);
    if (infiniteY) {
        mn.y = -engine::Mathf::Infinity;
        mx.y = engine::Mathf::Infinity;
    }
    Bounds box;
    box.SetMinMax(mn, mx);
    if (infiniteY) {  // SetMinMax cannot carry infinities through centre and extents
        box.center.y = 0;
        box.extents.y = engine::Mathf::Infinity;
    }
    return box;
}

// Four lanes of float or int, for the byte stage of the circle shader.
typedef float F4 __attribute__((vector_size(16)));
typedef int I4 __attribute__((vector_size(16)));

inline bool Any(I4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) != 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}
inline F4 Select(I4 m, F4 a, F4 b) { return reinterpret_cast<F4>((m & reinterpret_cast<I4>(a)) | (~m & reinterpret_cast<I4>(b))); }

inline F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#elif defined(__aarch64__)
    return vsqrtq_f32(v);
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Sixteen bytes (four RGBA texels) and the same widened to 16-bit lanes for the blend.
typedef std::uint8_t B16 __attribute__((vector_size(16)));
typedef std::uint16_t W16 __attribute__((vector_size(32)));
typedef unsigned U4 __attribute__((vector_size(16)));

// A strength in [0, 1] as 0..255; the byte stage rounds its lanes with the same two operations.
inline int Alpha8(float a) { return static_cast<int>(a * 255.0f + 0.5f); }

// under + (over - under) * alpha / 255 in bytes, rounded to nearest (exact for every byte triple;
// alpha 0 keeps under, 255 gives over). The byte stage does this very sum on sixteen 16-bit lanes
// (n stays below 65536), so the two stages' bytes agree.
// By reference: a 32-byte vector passed by value changes the ABI without AVX (clang warns).
template <typename T>
inline void Blend8(T& under, const T& over, const T& alpha) {
    const T n = under * (255 - alpha) + over * alpha + 128;
    under = (n + (n >> 8)) >> 8;
}

class CirclesProgram : public engine::ShaderProgram {
public:
    explicit CirclesProgram(int count) : count_(count) { texelNeedsAll_ = false; }
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex");
        static const std::vector<int> pos = Ids("_Position", PaintShaders::kMaxCircles),
                                      rad = Ids("_Radius", PaintShaders::kMaxCircles),
                                      col = Ids("_Color", PaintShaders::kMaxCircles),
                                      hard = Ids("_Hardness", PaintShaders::kMaxCircles);
        main_ = v.GetTexture(kMain);
        for (int i = 0; i < count_; ++i) {
            Vector4 p = v.GetVector(pos[i]);
            position_[i] = Vector3(p.x, p.y, p.z);
            radius_[i] = v.GetFloat(rad[i]);
            color_[i] = v.GetColor(col[i]);
            hardness_[i] = v.GetFloat(hard[i]);
            // Per-circle constants of the edge, so a texel costs no division.
            float r = radius_[i], h = std::clamp(hardness_[i], 0.0f, 1.0f), soft = 1.0f - h;
            bool valid = r > 0.0f;
            r2_[i] = valid ? r * r : -1.0f;
            hard_[i] = soft <= 1e-4f;
            core2_[i] = valid ? (h * r) * (h * r) : -1.0f;
            invR_[i] = valid ? 1.0f / r : 0.0f;
            invSoft_[i] = hard_[i] ? 0.0f : 1.0f / soft;
            const Color& col = color_[i];
            const int bytes[4] = {Texture::ToUnorm8(col.r), Texture::ToUnorm8(col.g), Texture::ToUnorm8(col.b),
                                  Texture::ToUnorm8(col.a)};
            for (int ch = 0; ch < 4; ++ch) {
                color8_[i][ch] = bytes[ch];
                for (int j = 0; j < 4; ++j) color16_[i][j * 4 + ch] = static_cast<std::uint16_t>(bytes[ch]);
            }
        }
    }
    // Paint strength of circle i at squared distance d2: 1 inside hardness x radius, fading
    // linearly to 0 at the radius.
    float Alpha(int i, float d2) const {
        if (!(d2 <= r2_[i])) return 0.0f;
        if (hard_[i] || d2 <= core2_[i]) return 1.0f;
        float a = (1.0f - std::sqrt(d2) * invR_[i]) * invSoft_[i];
        return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    }
    // Alpha of four texels whose `inside` lanes are within the radius (0 elsewhere).
    F4 Alpha4(int i, F4 d2, I4 inside) const {
        const F4 one = {1, 1, 1, 1}, zero = {0, 0, 0, 0};
        const I4 full = hard_[i] ? inside : (inside & (d2 <= core2_[i]));
        const I4 soft = inside & ~full;
        if (!Any(soft)) return Select(full, one, zero);
        F4 a = (1.0f - Sqrt(Select(soft, d2, zero)) * invR_[i]) * invSoft_[i];
        a = Select(a < 0.0f, zero, Select(a > 1.0f, one, a));
        return Select(full, one, Select(soft, a, zero));
    }
    // Both stages blend in bytes: each circle's strength is rounded to 8 bits and laid over the
    // texel's bytes with Blend8, so a run and a texel give the same result whatever the lanes.
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        const Color s = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        int c[4] = {Texture::ToUnorm8(s.r), Texture::ToUnorm8(s.g), Texture::ToUnorm8(s.b), Texture::ToUnorm8(s.a)};
        shapes &= count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1;
        while (shapes) {
            int i = std::countr_zero(shapes);
            shapes &= shapes - 1;
            const int a = Alpha8(Alpha(i, (in.worldPos - position_[i]).sqrMagnitude()));
            if (a == 0) continue;
            for (int ch = 0; ch < 4; ++ch) Blend8(c[ch], color8_[i][ch], a);
        }
        constexpr float k = 1.0f / 255.0f;
        return Color(c[0] * k, c[1] * k, c[2] * k, c[3] * k);
    }
    // Four texels at a time: the distance and strength lanes do the scalar float operations in
    // the same order, the blend works on the sixteen bytes at once. Texels no circle changes are
    // copied.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source) return false;
        std::uint64_t shapes =
            run.shapes & (count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1);
        std::memcpy(run.out, run.source, static_cast<std::size_t>(run.count) * 4);
        if (shapes == 0) return true;
        const Vector3* k = run.corner;
        const engine::TexelWeights* ws = run.weights;
        shapes = CirclesNear(run, shapes);
        if (shapes == 0) return true;
        for (int t = 0; t < run.count; t += 4) {
            const int n = std::min(4, run.count - t);
            // Lanes past the run's end repeat its last texel and are never stored.
            const int j1 = t + std::min(1, n - 1), j2 = t + std::min(2, n - 1), j3 = t + std::min(3, n - 1);
            F4 w0, w1, w2;
            if (n == 4) {  // the four texels' twelve weights, loaded whole and regrouped per corner
                F4 m[3];
                std::memcpy(m, &ws[t], sizeof m);
                w0 = __builtin_shufflevector(__builtin_shufflevector(m[0], m[1], 0, 3, 6, 7), m[2], 0, 1, 2, 5);
                w1 = __builtin_shufflevector(__builtin_shufflevector(m[0], m[1], 1, 4, 7, 7), m[2], 0, 1, 2, 6);
                w2 = __builtin_shufflevector(__builtin_shufflevector(m[0], m[1], 2, 5, 5, 5), m[2], 0, 1, 4, 7);
            } else {
                w0 = F4{ws[t].w0, ws[j1].w0, ws[j2].w0, ws[j3].w0};
                w1 = F4{ws[t].w1, ws[j1].w1, ws[j2].w1, ws[j3].w1};
                w2 = F4{ws[t].w2, ws[j1].w2, ws[j2].w2, ws[j3].w2};
            }
            const F4 wx = k[0].x * w0 + k[1].x * w1 + k[2].x * w2;
            const F4 wy = k[0].y * w0 + k[1].y * w1 + k[2].y * w2;
            const F4 wz = k[0].z * w0 + k[1].z * w1 + k[2].z * w2;
            W16 c{};
            bool loaded = false;
            for (std::uint64_t left = shapes; left;) {
                const int i = std::countr_zero(left);
                left &= left - 1;
                const F4 dx = wx - position_[i].x, dy = wy - position_[i].y, dz = wz - position_[i].z;
                const F4 d2 = dx * dx + dy * dy + dz * dz;
                const I4 inside = d2 <= r2_[i];
                if (!Any(inside)) continue;
                const U4 a8 = __builtin_convertvector(Alpha4(i, d2, inside) * 255.0f + 0.5f, U4);
                const I4 full = a8 == 255u;
                if (full[0] & full[1] & full[2] & full[3]) {  // all four texels take the colour
                    c = color16_[i];
                    loaded = true;
                    continue;
                }
                if (!Any(a8 > 0u)) continue;
                if (!loaded) {
                    B16 texels;
                    const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
                    if (n == 4) {
                        std::memcpy(&texels, src, 16);
                    } else {
                        const int at[4] = {0, j1 - t, j2 - t, j3 - t};
                        for (int j = 0; j < 4; ++j)
                            std::memcpy(reinterpret_cast<std::uint8_t*>(&texels) + j * 4, src + at[j] * 4, 4);
                    }
                    c = __builtin_convertvector(texels, W16);
                    loaded = true;
                }
                // Each lane's alpha in all four of its bytes, whatever the byte order.
                const B16 spread = reinterpret_cast<B16>(a8 | (a8 << 8) | (a8 << 16) | (a8 << 24));
                Blend8(c, color16_[i], __builtin_convertvector(spread, W16));
            }
            if (!loaded) continue;
            const B16 result = __builtin_convertvector(c, B16);
            std::memcpy(run.out + static_cast<std::size_t>(t) * 4, &result, static_cast<std::size_t>(n) * 4);
        }
        return true;
    }
    // The circles of `shapes` whose box meets the run's world segment (the texels lie on it, the
    // mapping being affine along a row); the margin covers the rounding of the texels' positions.
    std::uint64_t CirclesNear(const engine::TexelRun& run, std::uint64_t shapes) const {
        const Vector3* k = run.corner;
        const engine::TexelWeights &a = run.weights[0], &b = run.weights[run.count - 1];
        const Vector3 p = k[0] * a.w0 + k[1] * a.w1 + k[2] * a.w2, q = k[0] * b.w0 + k[1] * b.w1 + k[2] * b.w2;
        float scale = 1.0f;
        for (int c = 0; c < 3; ++c)
            scale = std::max({scale, std::fabs(k[c].x), std::fabs(k[c].y), std::fabs(k[c].z)});
        const float margin = scale * 1e-4f;
        const Vector3 lo = Vector3::Min(p, q) - Vector3(margin, margin, margin);
        const Vector3 hi = Vector3::Max(p, q) + Vector3(margin, margin, margin);
        std::uint64_t near = 0;
        for (std::uint64_t left = shapes; left;) {
            const int i = std::countr_zero(left);
            left &= left - 1;
            const Vector3& c = position_[i];
            const float r = radius_[i];
            if (!(r2_[i] >= 0.0f)) continue;  // no radius: paints nothing
            if (c.x + r < lo.x || c.x - r > hi.x || c.y + r < lo.y || c.y - r > hi.y || c.z + r < lo.z || c.z - r > hi.z)
                continue;
            near |= std::uint64_t{1} << i;
        }
        return near;
    }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_ && i < capacity; ++i) {
            float r = std::max(radius_[i], 0.0f);
            boxes[i] = std::isfinite(r) ? Bounds(position_[i], Vector3(2 * r, 2 * r, 2 * r)) : Bounds();
        }
        return count_;
    }

private:
    int count_;
    Texture* main_ = nullptr;
    Vector3 position_[PaintShaders::kMaxCircles];
    float radius_[PaintShaders::kMaxCircles] = {};
    Color color_[PaintShaders::kMaxCircles];
    float hardness_[PaintShaders::kMaxCircles] = {};
    float r2_[PaintShaders::kMaxCircles] = {}, core2_[PaintShaders::kMaxCircles] = {};
    float invR_[PaintShaders::kMaxCircles] = {}, invSoft_[PaintShaders::kMaxCircles] = {};
    bool hard_[PaintShaders::kMaxCircles] = {};
    int color8_[PaintShaders::kMaxCircles][4] = {};
    W16 color16_[PaintShaders::kMaxCircles] = {};  // the colour's bytes for four texels
};
static_assert(sizeof(engine::TexelWeights) == 3 * sizeof(float), "weights are read four texels at a time");

class LinesProgram : public engine::ShaderProgram {
public:
    explicit LinesProgram(int count) : count_(count) { texelNeedsAll_ = false; }
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex");
        static const std::vector<int> st = Ids("_StartPos", PaintShaders::kMaxLines),
                                      en = Ids("_EndPos", PaintShaders::kMaxLines),
                                      rad = Ids("_Radius", PaintShaders::kMaxLines),
                                      col = Ids("_Color", PaintShaders::kMaxLines),
                                      usey = Ids("_UseY", PaintShaders::kMaxLines),
                                      hard = Ids("_Hardness", PaintShaders::kMaxLines);
        main_ = v.GetTexture(kMain);
        for (int i = 0; i < count_; ++i) {
            Vector4 a = v.GetVector(st[i]), b = v.GetVector(en[i]);
            start_[i] = Vector3(a.x, a.y, a.z);
            end_[i] = Vector3(b.x, b.y, b.z);
            radius_[i] = v.GetFloat(rad[i]);
            color_[i] = v.GetColor(col[i]);
            useY_[i] = v.GetInt(usey[i]) != 0;
            hardness_[i] = v.GetFloat(hard[i]);
        }
    }
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        for (int i = 0; i < count_; ++i) {
            if (!(shapes >> i & 1)) continue;
            float d = SegmentDistance(in.worldPos, start_[i], end_[i], useY_[i]);
            float a = EdgeStrength(d, radius_[i], hardness_[i]);
            if (a > 0.0f) c = Over(c, color_[i], a);
        }
        return c;
    }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_ && i < capacity; ++i)
            boxes[i] = CapsuleBox(start_[i], end_[i], std::max(radius_[i], 0.0f), !useY_[i]);
        return count_;
    }

private:
    int count_;
    Texture* main_ = nullptr;
    Vector3 start_[PaintShaders::kMaxLines], end_[PaintShaders::kMaxLines];
    float radius_[PaintShaders::kMaxLines] = {};
    Color color_[PaintShaders::kMaxLines];
    bool useY_[PaintShaders::kMaxLines] = {};
    float hardness_[PaintShaders::kMaxLines] = {};
};

class WavesProgram : public engine::ShaderProgram {
public:
    explicit WavesProgram(int count) : count_(count) { texelNeedsAll_ = false; }
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex"), kMask = Shader::PropertyToID("_MaskTex");
        static const std::vector<int> pos = Ids("_Position", PaintShaders::kMaxWaves),
                                      prev = Ids("_PreviousPosition", PaintShaders::kMaxWaves),
                                      rad = Ids("_Radius", PaintShaders::kMaxWaves);
        main_ = v.GetTexture(kMain);
        mask_ = v.GetTexture(kMask);
        for (int i = 0; i < count_; ++i) {
            Vector4 a = v.GetVector(pos[i]), b = v.GetVector(prev[i]);
            position_[i] = Vector3(a.x, a.y, a.z);
            previous_[i] = Vector3(b.x, b.y, b.z);
            radius_[i] = v.GetFloat(rad[i]);
        }
    }
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        if (shapes == 0) return c;
        Color m = mask_ ? mask_->Sample(in.uv0) : Color(0, 0, 0, 0);
        float paint = std::max(std::max(m.r, m.g), std::max(m.b, m.a));
        if (paint <= 0.0f) return c;
        for (int i = 0; i < count_; ++i) {
            if (!(shapes >> i & 1)) continue;
            float d = SegmentDistance(in.worldPos, previous_[i], position_[i], true);
            float a = EdgeStrength(d, radius_[i], 0.0f) * paint;
            c.r = std::max(c.r, a);
        }
        return c;
    }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_ && i < capacity; ++i)
            boxes[i] = CapsuleBox(previous_[i], position_[i], std::max(radius_[i], 0.0f), false);
        return count_;
    }

private:
    int count_;
    Texture* main_ = nullptr;
    Texture* mask_ = nullptr;
    Vector3 position_[PaintShaders::kMaxWaves], previous_[PaintShaders::kMaxWaves];
    float radius_[PaintShaders::kMaxWaves] = {};
};

class WaveUpdaterProgram : public engine::ShaderProgram {
public:
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex"), kClear = Shader::PropertyToID("_Clear");
        main_ = v.GetTexture(kMain);
        clear_ = v.GetFloat(kClear) != 0.0f;
    }
    Color Fragment(const Varyings& in, std::uint64_t) const override {
        if (clear_) return Color(0, 0, 0, 0);
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        c.r = std::max(0.0f, c.r - 1.0f / 32.0f);
        return c;
    }

private:
    Texture* main_ = nullptr;
    bool clear_ = false;
};

std::string Name(const char* kind, int count) { return std::string("Tolvern/Paint/") + kind + std::to_string(count); }

std::vector<ShaderProperty> Props(std::initializer_list<std::pair<const char*, ShaderPropertyType>> perShape, int count,
                                  std::initializer_list<const char*> textures) {
    std::vector<ShaderProperty> p;
    for (const char* t : textures) p.push_back({t, ShaderPropertyType::Texture, {}});
    for (int i = 1; i <= count; ++i)
        for (const auto& [prefix, type] : perShape) p.push_back({prefix + std::to_string(i), type, {}});
    return p;
}

std::vector<Shader*> List(const char* kind, int count) {
    PaintShaders::Register();
    std::vector<Shader*> out;
    for (int c = 1; c <= count; ++c) out.push_back(Shader::Find(Name(kind, c)));
    return out;
}

}  // namespace

void PaintShaders::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    using T = ShaderPropertyType;
    for (int c = 1; c <= kMaxCircles; ++c) {
        auto props = Props({{"_Position", T::Vector}, {"_Radius", T::Float}, {"_Color", T::Color}, {"_Hardness", T::Float}},
                           c, {"_MainTex"});
        for (const char* kind : {"Circles", "CirclesRGB"})
            Shader::Register(ShaderDesc{Name(kind, c), props, {}, {}, [c] { return std::make_unique<CirclesProgram>(c); }});
    }
    for (int c = 1; c <= kMaxLines; ++c) {
        auto props = Props({{"_StartPos", T::Vector}, {"_EndPos", T::Vector}, {"_Radius", T::Float}, {"_Color", T::Color},
                            {"_UseY", T::Int}, {"_Hardness", T::Float}},
                           c, {"_MainTex"});
        Shader::Register(ShaderDesc{Name("Lines", c), props, {}, {}, [c] { return std::make_unique<LinesProgram>(c); }});
    }
    for (int c = 1; c <= kMaxWaves; ++c) {
        auto props = Props({{"_Position", T::Vector}, {"_PreviousPosition", T::Vector}, {"_Radius", T::Float}}, c,
                           {"_MainTex", "_MaskTex"});
        Shader::Register(ShaderDesc{Name("Waves", c), props, {}, {}, [c] { return std::make_unique<WavesProgram>(c); }});
    }
    Shader::Register(ShaderDesc{"Tolvern/Paint/WaveUpdater",
                                {{"_MainTex", T::Texture, {}}, {"_Clear", T::Float, {}}},
                                {},
                                {},
                                [] { return std::make_unique<WaveUpdaterProgram>(); }});
}

std::vector<Shader*> PaintShaders::CircleShaders() { return List("Circles", kMaxCircles); }
std::vector<Shader*> PaintShaders::CircleShadersRGB() { return List("CirclesRGB", kMaxCircles); }
std::vector<Shader*> PaintShaders::LineShaders() { return List("Lines", kMaxLines); }
std::vector<Shader*> PaintShaders::WaveShaders() { return List("Waves", kMaxWaves); }
Shader* PaintShaders::WaveUpdaterShader() {
    Register();
    return Shader::Find("Tolvern/Paint/WaveUpdater");
}

}  // namespace Paint
}  // namespace Tolvern
