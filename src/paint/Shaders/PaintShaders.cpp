#include "paint/Shaders/PaintShaders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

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

#define TOLVERN_INLINE __attribute__((always_inline)) inline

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

TOLVERN_INLINE bool Any(I4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) != 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}
TOLVERN_INLINE I4 Select(I4 m, I4 a, I4 b) { return (m & a) | (~m & b); }
TOLVERN_INLINE F4 Select(I4 m, F4 a, F4 b) { return reinterpret_cast<F4>((m & reinterpret_cast<I4>(a)) | (~m & reinterpret_cast<I4>(b))); }

// 256-bit vectors are passed only between inlined helpers, so their calling convention does not
// matter.
#pragma GCC diagnostic ignored "-Wpsabi"
// Eight texels at a time, for processors with 256-bit vectors.
typedef float F8 __attribute__((vector_size(32)));
typedef int I8 __attribute__((vector_size(32)));
typedef std::uint8_t B32 __attribute__((vector_size(32)));
typedef unsigned U8 __attribute__((vector_size(32)));

TOLVERN_INLINE I4 Lo(I8 v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
TOLVERN_INLINE I4 Hi(I8 v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
TOLVERN_INLINE F4 Lo(F8 v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
TOLVERN_INLINE F4 Hi(F8 v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
TOLVERN_INLINE F8 Join(F4 a, F4 b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7); }
TOLVERN_INLINE bool Any(I8 m) { return Any(Lo(m) | Hi(m)); }
TOLVERN_INLINE bool All(I4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 15;
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}
TOLVERN_INLINE bool All(I8 m) { return All(Lo(m) & Hi(m)); }
TOLVERN_INLINE F8 Select(I8 m, F8 a, F8 b) {
    return reinterpret_cast<F8>((m & reinterpret_cast<I8>(a)) | (~m & reinterpret_cast<I8>(b)));
}
TOLVERN_INLINE F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#elif defined(__aarch64__)
    return vsqrtq_f32(v);
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
TOLVERN_INLINE F8 Sqrt(F8 v) { return Join(Sqrt(Lo(v)), Sqrt(Hi(v))); }

// Sixteen bytes (four RGBA texels) and the same widened to 16-bit lanes for the blend.
typedef std::uint8_t B16 __attribute__((vector_size(16)));
typedef std::uint16_t W16 __attribute__((vector_size(32)));
typedef unsigned U4 __attribute__((vector_size(16)));
typedef double D4 __attribute__((vector_size(32)));

// A strength in [0, 1] as 0..255; the byte stage rounds its lanes with the same two operations.
inline int Alpha8(float a) { return static_cast<int>(a * 255.0f + 0.5f); }

// under + (over - under) * alpha / 255 in bytes, rounded to nearest (exact for every byte triple;
// alpha 0 keeps under, 255 gives over). The byte stage does this very sum on sixteen 16-bit lanes
// (n stays below 65536), so the two stages' bytes agree.
// By reference: a 32-byte vector passed by value changes the ABI without AVX (clang warns).
template <typename T>
TOLVERN_INLINE void Blend8(T& under, const T& over, const T& alpha) {
    const T n = under * (255 - alpha) + over * alpha + 128;
    under = (n + (n >> 8)) >> 8;
}

// A run texel's world position as the GPU gives it to Fragment.
inline Vector3 TexelWorldAt(const engine::TexelRun& run, int t) { return run.WorldAt(t); }

// The shapes of `shapes` whose box (lo[i], hi[i]) meets the box of a run's texels, which lie on
// the segment between its first and last texel (the mapping is affine along a row); the margin
// is far above the rounding of the texels' positions, so no texel a shape reaches is dropped.
inline std::uint64_t ShapesNearRun(const engine::TexelRun& run, std::uint64_t shapes, const Vector3* lo,
                                   const Vector3* hi) {
    const Vector3 p = TexelWorldAt(run, 0), q = TexelWorldAt(run, run.count - 1);
    float scale = 1.0f;
    for (int c = 0; c < 3; ++c)
        scale = std::max({scale, std::fabs(run.corner[c].x), std::fabs(run.corner[c].y), std::fabs(run.corner[c].z)});
    const float margin = scale * 1e-4f;
    const Vector3 a = Vector3::Min(p, q) - Vector3(margin, margin, margin);
    const Vector3 b = Vector3::Max(p, q) + Vector3(margin, margin, margin);
    std::uint64_t near = 0;
    for (std::uint64_t left = shapes; left;) {
        const int i = std::countr_zero(left);
        left &= left - 1;
        // Comparisons with NaN limits keep the shape.
        if (hi[i].x < a.x || lo[i].x > b.x || hi[i].y < a.y || lo[i].y > b.y || hi[i].z < a.z || lo[i].z > b.z) continue;
        near |= std::uint64_t{1} << i;
    }
    return near;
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
                for (int j = 0; j < 4; ++j) colorLanes_[i][j * 4 + ch] = static_cast<std::uint16_t>(bytes[ch]);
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
    template <class F, class I>
    TOLVERN_INLINE F AlphaLanes(int i, F d2, I inside) const {
        const F one = F{} + 1.0f, zero = F{};
        const I full = hard_[i] ? inside : (inside & (d2 <= core2_[i]));
        const I soft = inside & ~full;
        if (!Any(soft)) return Select(full, one, zero);
        F a = (1.0f - Sqrt(Select(soft, d2, zero)) * invR_[i]) * invSoft_[i];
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
        if (!run.source || !run.map) return false;
        std::uint64_t shapes =
            run.shapes & (count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1);
        run.changed = 0;
        // Texels outside the stamped parts are copied; the stamps write every texel of theirs.
        auto copy = [&](int from, int to) {
            if (from < to)
                std::memcpy(run.out + static_cast<std::size_t>(from) * 4, run.source + static_cast<std::size_t>(from) * 4,
                            static_cast<std::size_t>(to - from) * 4);
        };
        if (shapes == 0) {
            copy(0, run.count);
            return true;
        }
        // The part of the run each circle may reach, and the part it surely paints at full
        // strength. Circles whose parts overlap are stamped together (in their order); elsewhere
        // a texel meets one circle at most, and the others would leave it as it is.
        // Several circles (a full pass hands every one to every row): a box test first, far
        // cheaper than solving each circle's reach.
        if (shapes & (shapes - 1)) shapes = CirclesNear(run, shapes);
        const engine::TexelMap& m = *run.map;
        const Vector3 row = m.RowStart(run.y);
        const double x0 = static_cast<double>(run.x - m.ax) + 0.5;
        const RowStep step(m.dx);
        Span spans[PaintShaders::kMaxCircles];  // filled up to n
        int n = 0;
        for (std::uint64_t left = shapes; left;) {
            const int i = std::countr_zero(left);
            left &= left - 1;
            if (!(r2_[i] >= 0.0f)) continue;  // no radius: paints nothing
            Span one = CircleReach(i, row, step, x0, run.count);
            if (one.from >= one.to) continue;
            one.shapes = std::uint64_t{1} << i;
            int at = n++;
            for (; at > 0 && spans[at - 1].from > one.from; --at) spans[at] = spans[at - 1];
            spans[at] = one;
        }
        int copied = 0;
        for (int k = 0; k < n;) {
            Span group = spans[k++];
            while (k < n && spans[k].from < group.to) {
                group.to = std::max(group.to, spans[k].to);
                group.shapes |= spans[k++].shapes;
                group.coreFrom = group.coreTo = 0;  // a full-strength core holds for a lone circle only
            }
            copy(copied, group.from);
            copied = group.to;
            const bool lone = (group.shapes & (group.shapes - 1)) == 0;
            if (lanes_ == 8)
                lone ? StampLoneWide(run, std::countr_zero(group.shapes), group) : StampWide(run, group.shapes, group);
            else
                lone ? StampLone<4>(run, std::countr_zero(group.shapes), group) : Stamp<4>(run, group.shapes, group);
        }
        copy(copied, run.count);
        return true;
    }
    // Run offsets: [from, to) may be reached, [coreFrom, coreTo) is surely painted at full strength
    // (by the one circle of `shapes`).
    struct Span {
        int from, to, coreFrom, coreTo;
        std::uint64_t shapes;
    };
    // Circle i's span of a run whose texel at offset t lies at row + step * (x0 + t): the squared
    // distance is a quadratic in the offset, solved in doubles; the reach is widened and the core
    // narrowed by a texel and by far more than the rounding of positions.
    // A row's step between texels, with what every circle's reach on the row needs of it.
    struct RowStep {
        double d[3], a, invA, length;
        explicit RowStep(const Vector3& step)
            : d{step.x, step.y, step.z},
              a(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]),
              invA(a > 0 ? 1.0 / a : 0.0),
              length(std::sqrt(a)) {}
    };
    Span CircleReach(int i, const Vector3& row, const RowStep& step, double x0, int count) const {
        const Vector3& c = position_[i];
        const double rel[3] = {static_cast<double>(row.x) - c.x, static_cast<double>(row.y) - c.y,
                               static_cast<double>(row.z) - c.z};
        const double* d = step.d;
        const double a = step.a;
        const double b = rel[0] * d[0] + rel[1] * d[1] + rel[2] * d[2];
        const double cc = rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2];
        const double scale = std::max({1.0, std::fabs(static_cast<double>(row.x)), std::fabs(static_cast<double>(row.y)),
                                       std::fabs(static_cast<double>(row.z)), std::fabs(static_cast<double>(c.x)),
                                       std::fabs(static_cast<double>(c.y)), std::fabs(static_cast<double>(c.z))});
        const double margin = scale * 1e-4 + step.length;
        // Offsets where the distance is at most R (both limits finite), as doubles. A product with
        // 1/a differs from the quotient by an ulp, far inside the texel the limits are moved by.
        auto within = [&](double R, double& lo, double& hi) {
            if (!(a > 0)) return false;
            const double disc = b * b - a * (cc - R * R);
            if (!(disc >= 0)) return false;
            const double sq = std::sqrt(disc);
            lo = (-b - sq) * step.invA - x0;
            hi = (-b + sq) * step.invA - x0;
            return std::isfinite(lo) && std::isfinite(hi);
        };
        Span out{0, count, 0, 0, 0};
        double lo, hi;
        if (within(radius_[i] + margin, lo, hi)) {
            out.from = static_cast<int>(std::clamp(std::floor(lo) - 1, 0.0, static_cast<double>(count)));
            out.to = static_cast<int>(std::clamp(std::ceil(hi) + 2, 0.0, static_cast<double>(count)));
        } else if (a > 0 && b * b - a * (cc - (radius_[i] + margin) * (radius_[i] + margin)) < 0) {
            out.to = 0;  // the row passes the circle by
        }
        const float full = hard_[i] ? radius_[i] : std::clamp(hardness_[i], 0.0f, 1.0f) * radius_[i];
        // A core narrower than eight texels holds no whole group, so it is not worth solving for.
        if (full - margin > 4 * step.length && within(full - margin, lo, hi)) {
            out.coreFrom = static_cast<int>(std::clamp(std::ceil(lo) + 1, 0.0, static_cast<double>(count)));
            out.coreTo = static_cast<int>(std::clamp(std::floor(hi) - 1, 0.0, static_cast<double>(count)));
        }
        return out;
    }
    // The group stage, N texels at a time; every lane does the scalar stage's float operations
    // in the same order, so the result does not depend on N.
    template <int N>
    TOLVERN_INLINE void Stamp(const engine::TexelRun& run, std::uint64_t shapes, const Span& span) const {
        typedef std::conditional_t<N == 4, F4, F8> F;
        typedef std::conditional_t<N == 4, I4, I8> I;
        typedef std::conditional_t<N == 4, B16, B32> B;
        constexpr int H = N / 4;
        // Each lane's world position from the triangle's texel map, as TexelMap::At sums it: the
        // texel offsets are small integers plus a half, exact in float, so stepping them by N
        // gives every lane the very operands Fragment's position is made from.
        const engine::TexelMap& m = *run.map;
        const Vector3 row = m.RowStart(run.y);
        B16 differs{};  // bytes stored unlike the source's
        F X;
        for (int l = 0; l < N; ++l) X[l] = static_cast<float>(run.x - m.ax + span.from + l) + 0.5f;
        for (int t = span.from; t < span.to; t += N, X += static_cast<float>(N)) {
            const int n = std::min(N, span.to - t);
            if (n == N && t >= span.coreFrom && t + N <= span.coreTo) {
                // Every texel of the group takes the one circle's colour.
                const int i = std::countr_zero(shapes);
                W16 over;
                std::memcpy(&over, colorLanes_[i], sizeof over);
                const B16 r = __builtin_convertvector(over, B16);
                std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
                const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
                for (int h = 0; h < H; ++h) {
                    B16 q;
                    std::memcpy(&q, src + h * 16, sizeof q);
                    differs |= reinterpret_cast<B16>(r != q);
                    std::memcpy(out + h * 16, &r, sizeof r);
                }
                continue;
            }
            const F wx = row.x + m.dx.x * X;
            const F wy = row.y + m.dx.y * X;
            const F wz = row.z + m.dx.z * X;
            // The texels in 16-bit lanes, four texels per vector: a 512-bit vector type lived on
            // the stack in the eight-texel build and its halves' loads stalled on their stores.
            W16 c[H] = {};
            bool loaded = false;
            for (std::uint64_t left = shapes; left;) {
                const int i = std::countr_zero(left);
                left &= left - 1;
                const F dx = wx - position_[i].x, dy = wy - position_[i].y, dz = wz - position_[i].z;
                const F d2 = dx * dx + dy * dy + dz * dz;
                const I inside = d2 <= r2_[i];
                if (!Any(inside)) continue;
                // Strengths lie in [0, 1]: the signed conversion truncates as the scalar one does.
                const I a8 = __builtin_convertvector(AlphaLanes(i, d2, inside) * 255.0f + 0.5f, I);
                W16 over;
                std::memcpy(&over, colorLanes_[i], sizeof over);
                if (All(a8 == 255)) {  // every texel takes the colour
                    for (int h = 0; h < H; ++h) c[h] = over;
                    loaded = true;
                    continue;
                }
                if (!Any(a8 > 0)) continue;
                if (!loaded) {
                    const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
                    if (n == N) {
                        for (int h = 0; h < H; ++h) {
                            B16 q;
                            std::memcpy(&q, src + h * 16, sizeof q);
                            c[h] = __builtin_convertvector(q, W16);
                        }
                    } else {
                        std::uint8_t texels[N * 4] = {};  // lanes past the run's end are never stored
                        std::memcpy(texels, src, static_cast<std::size_t>(n) * 4);
                        for (int h = 0; h < H; ++h) {
                            B16 q;
                            std::memcpy(&q, texels + h * 16, sizeof q);
                            c[h] = __builtin_convertvector(q, W16);
                        }
                    }
                    loaded = true;
                }
                // Each lane's alpha in all four of its bytes, whatever the byte order.
                const B spread = reinterpret_cast<B>(a8 | (a8 << 8) | (a8 << 16) | (a8 << 24));
                if constexpr (N == 4) {
                    Blend8(c[0], over, __builtin_convertvector(spread, W16));
                } else {
                    const B16 lo = __builtin_shufflevector(spread, spread, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                           13, 14, 15);
                    const B16 hi = __builtin_shufflevector(spread, spread, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                           26, 27, 28, 29, 30, 31);
                    Blend8(c[0], over, __builtin_convertvector(lo, W16));
                    Blend8(c[1], over, __builtin_convertvector(hi, W16));
                }
            }
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
            if (!loaded) {  // no circle changes these texels
                std::memcpy(out, src, static_cast<std::size_t>(n) * 4);
                continue;
            }
            if (n == N) {
                for (int h = 0; h < H; ++h) {
                    const B16 r = __builtin_convertvector(c[h], B16);
                    B16 q;
                    std::memcpy(&q, src + h * 16, sizeof q);
                    differs |= reinterpret_cast<B16>(r != q);
                    std::memcpy(out + h * 16, &r, sizeof r);
                }
            } else {
                // Only the run's last group copies a length.
                std::uint8_t result[N * 4];
                for (int h = 0; h < H; ++h) {
                    const B16 r = __builtin_convertvector(c[h], B16);
                    std::memcpy(result + h * 16, &r, sizeof r);
                }
                const std::size_t bytes = static_cast<std::size_t>(n) * 4;
                if (std::memcmp(result, src, bytes) != 0) differs[0] = 0xFF;
                std::memcpy(out, result, bytes);
            }
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &differs, sizeof halves);
        if ((halves[0] | halves[1]) != 0) run.changed = 1;
    }
    // The stage for a part of a run that one circle alone reaches (most of a batch: circles seldom
    // overlap): no per-circle loop, the strength of every lane made without branches, and the
    // blend done on every group that the circle reaches at all. Same float operations as Alpha.
    template <int N>
    TOLVERN_INLINE void StampLone(const engine::TexelRun& run, int i, const Span& span) const {
        typedef std::conditional_t<N == 4, F4, F8> F;
        typedef std::conditional_t<N == 4, I4, I8> I;
        constexpr int H = N / 4;
        const engine::TexelMap& m = *run.map;
        const Vector3 row = m.RowStart(run.y);
        const Vector3 c = position_[i];
        const float r2 = r2_[i], core2 = hard_[i] ? r2_[i] : core2_[i], invR = invR_[i], invSoft = invSoft_[i];
        const F one = F{} + 1.0f, zero = F{};
        W16 over;
        std::memcpy(&over, colorLanes_[i], sizeof over);
        const B16 colour = __builtin_convertvector(over, B16);
        B16 differs{};
        // The last group is moved back to end with the span where the span holds a whole group:
        // it then shades some texels again from the source, which gives the same bytes.
        const int last = span.to - span.from >= N ? span.to - N : span.to;
        for (int t = span.from; t < span.to; t = t + N > last && t < last ? last : t + N) {
            const int n = std::min(N, span.to - t);
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
            if (n == N && t >= span.coreFrom && t + N <= span.coreTo) {
                for (int h = 0; h < H; ++h) {
                    B16 q;
                    std::memcpy(&q, src + h * 16, sizeof q);
                    differs |= colour ^ q;
                    std::memcpy(out + h * 16, &colour, sizeof colour);
                }
                continue;
            }
            F X;
            for (int l = 0; l < N; ++l) X[l] = static_cast<float>(l);
            X += static_cast<float>(run.x - m.ax + t) + 0.5f;
            const F ex = (row.x + m.dx.x * X) - c.x, ey = (row.y + m.dx.y * X) - c.y, ez = (row.z + m.dx.z * X) - c.z;
            const F d2 = ex * ex + ey * ey + ez * ez;
            const I inside = d2 <= r2;
            if (!Any(inside)) {  // the circle changes none of these texels
                std::memcpy(out, src, static_cast<std::size_t>(n) * 4);
                continue;
            }
            // Hard circles have their core at the radius, so no lane is soft.
            const I full = inside & (d2 <= core2);
            F a = (1.0f - Sqrt(d2) * invR) * invSoft;
            a = a < 0.0f ? zero : (a > 1.0f ? one : a);
            const F alpha = full ? one : (inside ? a : zero);
            // Strengths lie in [0, 1]: the signed conversion truncates as the scalar one does.
            const I a8 = __builtin_convertvector(alpha * 255.0f + 0.5f, I);
            // Each lane's strength in all four of its texel's bytes, four texels a vector.
            B16 spread[H];
            if constexpr (N == 4) {  // shifts: byte shuffles need more than the baseline's instructions
                spread[0] = reinterpret_cast<B16>(a8 | (a8 << 8) | (a8 << 16) | (a8 << 24));
            } else {
                const B32 b = reinterpret_cast<B32>(a8);
                spread[0] = __builtin_shufflevector(b, b, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
                spread[H - 1] = __builtin_shufflevector(b, b, 16, 16, 16, 16, 20, 20, 20, 20, 24, 24, 24, 24, 28, 28,
                                                        28, 28);
            }
            std::uint8_t texels[N * 4];
            const std::uint8_t* in = src;
            if (n < N) {  // lanes past the run's end are never stored
                std::memset(texels, 0, sizeof texels);
                std::memcpy(texels, src, static_cast<std::size_t>(n) * 4);
                in = texels;
            }
            std::uint8_t result[N * 4];
            for (int h = 0; h < H; ++h) {
                B16 q;
                std::memcpy(&q, in + h * 16, sizeof q);
                W16 w = __builtin_convertvector(q, W16);
                Blend8(w, over, __builtin_convertvector(spread[h], W16));
                const B16 r = __builtin_convertvector(w, B16);
                if (n == N) differs |= r ^ q;
                std::memcpy((n == N ? out : result) + h * 16, &r, sizeof r);
            }
            if (n < N) {  // only the run's texels are compared and stored
                if (std::memcmp(result, src, static_cast<std::size_t>(n) * 4) != 0) differs[0] = 0xFF;
                std::memcpy(out, result, static_cast<std::size_t>(n) * 4);
            }
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &differs, sizeof halves);
        if ((halves[0] | halves[1]) != 0) run.changed = 1;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    __attribute__((target("avx2"))) void StampWide(const engine::TexelRun& run, std::uint64_t shapes,
                                                   const Span& span) const {
        Stamp<8>(run, shapes, span);
    }
    __attribute__((target("avx2"))) void StampLoneWide(const engine::TexelRun& run, int i, const Span& span) const {
        StampLone<8>(run, i, span);
    }
    static int WidestLanes() { return __builtin_cpu_supports("avx2") ? 8 : 4; }
#else
    void StampWide(const engine::TexelRun& run, std::uint64_t shapes, const Span& span) const {
        Stamp<8>(run, shapes, span);
    }
    void StampLoneWide(const engine::TexelRun& run, int i, const Span& span) const { StampLone<8>(run, i, span); }
    static int WidestLanes() { return 4; }
#endif
    // Texels per group of the byte stage: 4, or 8 where the processor has 256-bit vectors.
    void SetLanes(int lanes) { lanes_ = lanes == 8 && WidestLanes() == 8 ? 8 : 4; }
    int Lanes() const { return lanes_; }
    // The circles of `shapes` whose box meets the run's world segment (the texels lie on it, the
    // mapping being affine along a row); the margin covers the rounding of the texels' positions.
    std::uint64_t CirclesNear(const engine::TexelRun& run, std::uint64_t shapes) const {
        const Vector3* k = run.corner;
        const Vector3 p = run.WorldAt(0), q = run.WorldAt(run.count - 1);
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
    std::uint16_t colorLanes_[PaintShaders::kMaxCircles][16] = {};  // the colour's bytes for four texels
    int lanes_ = WidestLanes();
};

// SegmentDistance from N points to the segment from a along ab (len2 its squared length, both as
// SegmentDistance computes them, heights zeroed when flat), lane by lane in its operations.
template <class F>
TOLVERN_INLINE F SegmentDistanceLanes(F px, F py, F pz, const Vector3& a, const Vector3& ab, float len2, bool flat) {
    F t = F{};
    if (flat) {
        // In the ground plane the height terms are sums of zeros: leaving them out changes at most
        // the sign of a zero, which the squares drop.
        if (len2 > 0.0f) {
            const F q = ((px - a.x) * ab.x + (pz - a.z) * ab.z) / len2;
            t = Select(q < 0.0f, F{}, Select(1.0f < q, F{} + 1.0f, q));
        }
        const F dx = px - (a.x + ab.x * t), dz = pz - (a.z + ab.z * t);
        return Sqrt(dx * dx + dz * dz);
    }
    if (len2 > 0.0f) {
        const F dot = (px - a.x) * ab.x + (py - a.y) * ab.y + (pz - a.z) * ab.z;
        const F q = dot / len2;
        // std::clamp(q, 0, 1): below 0 gives 0, above 1 gives 1, anything else (NaN too) q.
        t = Select(q < 0.0f, F{}, Select(1.0f < q, F{} + 1.0f, q));
    }
    const F dx = px - (a.x + ab.x * t), dy = py - (a.y + ab.y * t), dz = pz - (a.z + ab.z * t);
    return Sqrt(dx * dx + dy * dy + dz * dz);
}

// Texture::ToUnorm8 in lanes: clamped to [0, 1] first (NaN to 0), so both ends round to 0 and 255
// as the rest does, and inside the range the product and its rounding are the scalar ones.
template <class F, class I>
TOLVERN_INLINE I Unorm8Lanes(F v) {
    F x = reinterpret_cast<F>(reinterpret_cast<I>(v) & (v > 0.0f));
    x = Select(x < 1.0f, x, F{} + 1.0f);
    const F r = x * 255.0f;
    const I i = __builtin_convertvector(r, I);
    return i - ((r - __builtin_convertvector(i, F)) >= 0.5f);  // a true lane is -1
}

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
        reachStepKnown_ = false;
        for (int i = 0; i < count_; ++i) {
            Vector4 a = v.GetVector(st[i]), b = v.GetVector(en[i]);
            start_[i] = Vector3(a.x, a.y, a.z);
            end_[i] = Vector3(b.x, b.y, b.z);
            radius_[i] = v.GetFloat(rad[i]);
            color_[i] = v.GetColor(col[i]);
            useY_[i] = v.GetInt(usey[i]) != 0;
            hardness_[i] = v.GetFloat(hard[i]);
            // SegmentDistance's and EdgeStrength's per-line values, as they compute them.
            Vector3 s = start_[i], e = end_[i];
            if (!useY_[i]) s.y = e.y = 0;
            from_[i] = s;
            along_[i] = e - s;
            len2_[i] = along_[i].sqrMagnitude();
            soft_[i] = 1.0f - std::clamp(hardness_[i], 0.0f, 1.0f);
            hard_[i] = soft_[i] <= 1e-4f;
            SetUpReach(i);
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
    // The texels of a run that some line may reach are shaded N at a time, each lane doing
    // Fragment's float operations in its order on the source's bytes (a texel sampled at its
    // centre): correctly rounded quotients and square roots give the scalar results in lanes.
    // The rest of the run is copied.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source || !run.map) return false;
        run.changed = 0;
        const std::uint64_t shapes = run.shapes & ((std::uint64_t{1} << count_) - 1);
        Reach reach;
        if (shapes) {
            const engine::TexelMap& m = *run.map;
            RunReach(shapes, m.RowStart(run.y), m.dx, static_cast<double>(run.x - m.ax) + 0.5, run.count, reach);
        }
        if (reach.from >= reach.to) {
            std::memcpy(run.out, run.source, static_cast<std::size_t>(run.count) * 4);
            return true;
        }
        // Whole groups where the run has room: shading texels past the reach gives their bytes
        // just as well.
        const int block = lanes_;
        int from = reach.from, to = reach.to;
        const int span = (to - from + block - 1) / block * block;
        if (span <= run.count) {
            from = std::min(from, run.count - span);
            to = from + span;
        }
        if (from > 0) std::memcpy(run.out, run.source, static_cast<std::size_t>(from) * 4);
        if (to < run.count)
            std::memcpy(run.out + static_cast<std::size_t>(to) * 4, run.source + static_cast<std::size_t>(to) * 4,
                        static_cast<std::size_t>(run.count - to) * 4);
        if (lanes_ == 8)
            ShadeWide(run, reach, from, to);
        else
            ShadeRange<4>(run, reach, from, to);
        return true;
    }
    // Texels per group of the byte stage: 4, or 8 where the processor has 256-bit vectors.
    void SetLanes(int lanes) { lanes_ = lanes == 8 && WidestLanes() == 8 ? 8 : 4; }
    int Lanes() const { return lanes_; }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_ && i < capacity; ++i)
            boxes[i] = CapsuleBox(start_[i], end_[i], std::max(radius_[i], 0.0f), !useY_[i]);
        return count_;
    }

private:
    // The run offsets each line of `shapes` may reach, and their union [from, to).
    struct Reach {
        int from = 0, to = 0;
        std::uint64_t shapes = 0;
        int t0[PaintShaders::kMaxLines], t1[PaintShaders::kMaxLines];
    };
    // A line's capsule lies within slabs, each a range of a linear function of the world position:
    // along the segment, across it (measured in the ground plane), and the capsule's box (without
    // its height in the ground plane); around the point for a segment of no length. In doubles,
    // widened far above the rounding of positions.
    struct Slab {
        double n[3];
        double low, high;  // before widening by the reach's radius
    };
    void SetUpReach(int i) {
        const bool flat = !useY_[i];
        const double a[3] = {start_[i].x, flat ? 0.0 : start_[i].y, start_[i].z};
        const double b[3] = {end_[i].x, flat ? 0.0 : end_[i].y, end_[i].z};
        double len = 0, scale = 1;
        for (int k = 0; k < 3; ++k) {
            len += (b[k] - a[k]) * (b[k] - a[k]);
            scale = std::max({scale, std::fabs(a[k]), std::fabs(b[k])});
        }
        len = std::sqrt(len);
        scale_[i] = scale;
        int n = 0;
        Slab* s = slabs_[i];
        for (int k = 0; k < 3; ++k) {
            if (flat && k == 1) continue;
            s[n++] = {{k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0}, std::min(a[k], b[k]), std::max(a[k], b[k])};
        }
        if (len > 1e-9 * scale) {
            const double e[3] = {(b[0] - a[0]) / len, (b[1] - a[1]) / len, (b[2] - a[2]) / len};
            s[n++] = {{e[0], e[1], e[2]}, e[0] * a[0] + e[1] * a[1] + e[2] * a[2],
                      e[0] * a[0] + e[1] * a[1] + e[2] * a[2] + len};
            if (flat) {
                const double nx = -e[2], nz = e[0];
                s[n++] = {{nx, 0, nz}, nx * a[0] + nz * a[2], nx * a[0] + nz * a[2]};
            }
        }
        slabCount_[i] = n;
    }
    // Each line's offsets [t0, t1) of a run whose texel at offset t lies at row + step * (x0 + t),
    // widened by a texel and by far more than the rounding of positions; the slabs' rates along
    // the row depend on the step alone and are kept while it stays the same.
    void RunReach(std::uint64_t shapes, const Vector3& row, const Vector3& step, double x0, int count,
                  Reach& out) const {
        if (!reachStepKnown_ || !(step.x == reachStep_.x && step.y == reachStep_.y && step.z == reachStep_.z)) {
            const double d[3] = {step.x, step.y, step.z};
            for (int i = 0; i < count_; ++i) {
                const bool flat = !useY_[i];
                for (int k = 0; k < slabCount_[i]; ++k) {
                    const Slab& s = slabs_[i][k];
                    rate_[i][k] = s.n[0] * d[0] + (flat ? 0.0 : s.n[1] * d[1]) + s.n[2] * d[2];
                    inverse_[i][k] = 1.0 / rate_[i][k];
                }
            }
            reachStep_ = step;
            reachStepKnown_ = true;
        }
        out.from = count;
        out.to = 0;
        out.shapes = 0;
        for (std::uint64_t left = shapes; left;) {
            const int i = std::countr_zero(left);
            left &= left - 1;
            if (!(radius_[i] > 0.0f)) continue;  // paints nothing
            const bool flat = !useY_[i];
            const double p[3] = {row.x, flat ? 0.0 : row.y, row.z};
            const double scale = std::max({scale_[i], std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])});
            const double r = radius_[i] + scale * 1e-4;
            // The offsets within every slab, within the run; comparisons with NaN keep the limits.
            double lo = 0, hi = count;
            for (int k = 0; k < slabCount_[i]; ++k) {
                const Slab& s = slabs_[i][k];
                const double c0 = s.n[0] * p[0] + s.n[1] * p[1] + s.n[2] * p[2];
                if (rate_[i][k] == 0) {
                    if (c0 < s.low - r || c0 > s.high + r) hi = -1;
                    continue;
                }
                double ta = (s.low - r - c0) * inverse_[i][k] - x0, tb = (s.high + r - c0) * inverse_[i][k] - x0;
                if (ta > tb) std::swap(ta, tb);
                lo = std::max(lo, ta);
                hi = std::min(hi, tb);
            }
            if (!(lo <= hi)) continue;  // no texel within reach
            // 0 <= lo <= hi <= count: truncation rounds down; a texel more at the start, two at the end.
            const int t0 = std::max(0, static_cast<int>(lo) - 1), t1 = std::min(count, static_cast<int>(hi) + 3);
            out.t0[i] = t0;
            out.t1[i] = t1;
            out.shapes |= std::uint64_t{1} << i;
            out.from = std::min(out.from, t0);
            out.to = std::max(out.to, t1);
        }
    }
    // SegmentDistance from N points to line i, lane by lane in its operations.
    template <class F>
    TOLVERN_INLINE F LaneSegmentDistance(F px, F py, F pz, int i) const {
        return SegmentDistanceLanes(px, py, pz, from_[i], along_[i], len2_[i], !useY_[i]);
    }
    // EdgeStrength of line i at N distances, lane by lane in its operations.
    template <class F>
    TOLVERN_INLINE F LaneEdgeStrength(F d, int i) const {
        const float r = radius_[i];
        const auto inside = d <= r;
        if (hard_[i]) return Select(inside, F{} + 1.0f, F{});
        const F q = (1.0f - d / r) / soft_[i];
        // std::clamp(q, 0, 1), NaN passing through as it does there.
        const F a = Select(q < 0.0f, F{}, Select(1.0f < q, F{} + 1.0f, q));
        return Select(inside, a, F{});
    }
    // The group stage over [from, to), G groups of N texels at a time, without branches on the
    // texels' values: the groups' chains of quotients and square roots then overlap.
    template <int N, int G>
    TOLVERN_INLINE void Shade(const engine::TexelRun& run, const Reach& reach, int from, int to) const {
        typedef std::conditional_t<N == 4, F4, F8> F;
        typedef std::conditional_t<N == 4, I4, I8> I;
        typedef std::conditional_t<N == 4, U4, U8> U;
        constexpr int B = N * G;
        constexpr float k = 1.0f / 255.0f;
        constexpr bool little = std::endian::native == std::endian::little;
        // Each lane's world position as TexelMap::At sums it (see the circles' Stamp).
        const engine::TexelMap& m = *run.map;
        const Vector3 row = m.RowStart(run.y);
        F X[G];
        I lane[G];
        for (int g = 0; g < G; ++g) {
            for (int l = 0; l < N; ++l) {
                X[g][l] = static_cast<float>(run.x - m.ax + from + g * N + l) + 0.5f;
                lane[g][l] = g * N + l;
            }
        }
        I differs{};
        for (int t = from; t < to; t += B) {
            const int n = std::min(B, to - t);
            const std::uint8_t* in = run.source + static_cast<std::size_t>(t) * 4;
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            // Whole blocks as vector loads and stores (a copy of a length would be a call, and
            // its stores would not forward to the loads).
            U words[G] = {};  // lanes past the run's end are never stored
            if (n == B)
                std::memcpy(words, in, sizeof words);
            else
                std::memcpy(words, in, static_cast<std::size_t>(n) * 4);
            F px[G], py[G], pz[G], c[G][4];
            I changed[G] = {};
#pragma GCC unroll 4
            for (int g = 0; g < G; ++g) {
                px[g] = row.x + m.dx.x * X[g];
                py[g] = row.y + m.dx.y * X[g];
                pz[g] = row.z + m.dx.z * X[g];
                X[g] += static_cast<float>(B);
#pragma GCC unroll 8
                for (int ch = 0; ch < 4; ++ch) {
                    const U byte = (words[g] >> (8 * (little ? ch : 3 - ch))) & 0xFFu;
                    c[g][ch] = __builtin_convertvector(reinterpret_cast<I>(byte), F) * k;
                }
            }
            for (std::uint64_t left = reach.shapes; left;) {
                const int i = std::countr_zero(left);
                left &= left - 1;
                if (t >= reach.t1[i] || t + n <= reach.t0[i]) continue;  // out of the line's reach
                const float over[4] = {color_[i].r, color_[i].g, color_[i].b, color_[i].a};
#pragma GCC unroll 4
                for (int g = 0; g < G; ++g) {
                    const F a = LaneEdgeStrength(LaneSegmentDistance(px[g], py[g], pz[g], i), i);
                    const I on = a > 0.0f;
#pragma GCC unroll 8
                    for (int ch = 0; ch < 4; ++ch) c[g][ch] = Select(on, c[g][ch] + (over[ch] - c[g][ch]) * a, c[g][ch]);
                    changed[g] |= on;
                }
            }
            U stored[G];
#pragma GCC unroll 4
            for (int g = 0; g < G; ++g) {
                U result{};
#pragma GCC unroll 8
                for (int ch = 0; ch < 4; ++ch)
                    result |= reinterpret_cast<U>(Unorm8Lanes<F, I>(c[g][ch])) << (8 * (little ? ch : 3 - ch));
                // Texels no line changed keep their words.
                const U keep = reinterpret_cast<U>(changed[g]);
                stored[g] = (keep & result) | (~keep & words[g]);
                differs |= reinterpret_cast<I>(stored[g] != words[g]) & (lane[g] < n);
            }
            if (n == B)
                std::memcpy(out, stored, sizeof stored);
            else
                std::memcpy(out, stored, static_cast<std::size_t>(n) * 4);
        }
        if (Any(differs)) run.changed = 1;
    }
    // [from, to) in blocks of four groups, then the rest as one block of three, two or one (its
    // last group may be short): the more groups side by side, the more their chains overlap.
    template <int N>
    TOLVERN_INLINE void ShadeRange(const engine::TexelRun& run, const Reach& reach, int from, int to) const {
        const int four = (to - from) / (4 * N) * (4 * N);
        if (four > 0) Shade<N, 4>(run, reach, from, from + four);
        from += four;
        const int groups = (to - from + N - 1) / N;  // 0 to 4, the last group maybe short
        if (groups == 4)
            Shade<N, 4>(run, reach, from, to);
        else if (groups == 3)
            Shade<N, 3>(run, reach, from, to);
        else if (groups == 2)
            Shade<N, 2>(run, reach, from, to);
        else if (groups == 1)
            Shade<N, 1>(run, reach, from, to);
    }
#if defined(__x86_64__) && defined(__GNUC__)
    __attribute__((target("avx2"))) void ShadeWide(const engine::TexelRun& run, const Reach& reach, int from,
                                                   int to) const {
        ShadeRange<8>(run, reach, from, to);
    }
    static int WidestLanes() { return __builtin_cpu_supports("avx2") ? 8 : 4; }
#else
    void ShadeWide(const engine::TexelRun& run, const Reach& reach, int from, int to) const {
        ShadeRange<8>(run, reach, from, to);
    }
    static int WidestLanes() { return 4; }
#endif

    int count_;
    Texture* main_ = nullptr;
    Vector3 start_[PaintShaders::kMaxLines], end_[PaintShaders::kMaxLines];
    float radius_[PaintShaders::kMaxLines] = {};
    Color color_[PaintShaders::kMaxLines];
    bool useY_[PaintShaders::kMaxLines] = {};
    float hardness_[PaintShaders::kMaxLines] = {};
    // The segment as SegmentDistance measures it (heights zeroed in the ground plane) and the edge.
    Vector3 from_[PaintShaders::kMaxLines], along_[PaintShaders::kMaxLines];
    float len2_[PaintShaders::kMaxLines] = {}, soft_[PaintShaders::kMaxLines] = {};
    bool hard_[PaintShaders::kMaxLines] = {};
    // The reach's slabs per line, and their rates along the row for the step last seen.
    Slab slabs_[PaintShaders::kMaxLines][5];
    int slabCount_[PaintShaders::kMaxLines] = {};
    double scale_[PaintShaders::kMaxLines] = {};
    mutable Vector3 reachStep_;
    mutable bool reachStepKnown_ = false;
    mutable double rate_[PaintShaders::kMaxLines][5] = {}, inverse_[PaintShaders::kMaxLines][5] = {};
    int lanes_ = WidestLanes();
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
            along_[i] = position_[i] - previous_[i];  // as SegmentDistance measures it
            len2_[i] = along_[i].sqrMagnitude();
            const Bounds box = CapsuleBox(previous_[i], position_[i], std::max(radius_[i], 0.0f), false);
            lo_[i] = box.min();
            hi_[i] = box.max();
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
    // As Fragment on bytes, four texels at a time with its float operations in its order (see
    // LinesProgram), when the mask is the target's size (its texel under a texel centre is then
    // the same texel). Only red changes, and only where the mask holds paint.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source || !run.map) return false;
        if (mask_ && (mask_->width() != run.targetWidth || mask_->height() != run.targetHeight)) return false;
        std::memcpy(run.out, run.source, static_cast<std::size_t>(run.count) * 4);
        run.changed = 0;
        std::uint64_t shapes = run.shapes & ((std::uint64_t{1} << count_) - 1);
        // Without a mask (or an empty one) Fragment reads no paint: every texel passes through.
        if (shapes == 0 || !mask_ || mask_->width() == 0 || mask_->height() == 0) return true;
        shapes = ShapesNearRun(run, shapes, lo_, hi_);
        if (shapes == 0) return true;
        constexpr float k = 1.0f / 255.0f;
        constexpr bool little = std::endian::native == std::endian::little;
        constexpr unsigned kRed = little ? 0xFFu : 0xFF000000u;
        const int redShift = little ? 0 : 24;
        const std::uint8_t* maskRow =
            mask_->texels() + (static_cast<std::size_t>(run.y) * run.targetWidth + run.x) * 4;
        const engine::TexelMap& m = *run.map;
        const Vector3 row = m.RowStart(run.y);
        F4 X;
        for (int l = 0; l < 4; ++l) X[l] = static_cast<float>(run.x - m.ax + l) + 0.5f;
        const I4 lane{0, 1, 2, 3};
        I4 differs{};
        for (int t = 0; t < run.count; t += 4, X += 4.0f) {
            const int n = std::min(4, run.count - t);
            U4 masks{}, words{};  // lanes past the run's end are never stored
            if (n == 4) {
                std::memcpy(&masks, maskRow + static_cast<std::size_t>(t) * 4, sizeof masks);
                std::memcpy(&words, run.source + static_cast<std::size_t>(t) * 4, sizeof words);
            } else {
                std::memcpy(&masks, maskRow + static_cast<std::size_t>(t) * 4, static_cast<std::size_t>(n) * 4);
                std::memcpy(&words, run.source + static_cast<std::size_t>(t) * 4, static_cast<std::size_t>(n) * 4);
            }
            // The paint: the largest of the mask texel's channels (std::max's order).
            F4 ch[4];
            for (int c = 0; c < 4; ++c) {
                const U4 byte = (masks >> (8 * (little ? c : 3 - c))) & 0xFFu;
                ch[c] = __builtin_convertvector(reinterpret_cast<I4>(byte), F4) * k;
            }
            const F4 rg = Select(ch[0] < ch[1], ch[1], ch[0]), ba = Select(ch[2] < ch[3], ch[3], ch[2]);
            const F4 paint = Select(rg < ba, ba, rg);
            const I4 painted = (paint > 0.0f) & (lane < n);
            if (!Any(painted)) continue;
            const F4 px = row.x + m.dx.x * X, py = row.y + m.dx.y * X, pz = row.z + m.dx.z * X;
            F4 red = __builtin_convertvector(reinterpret_cast<I4>((words >> redShift) & 0xFFu), F4) * k;
            for (std::uint64_t left = shapes; left;) {
                const int i = std::countr_zero(left);
                left &= left - 1;
                const float r = radius_[i];
                if (!(r > 0.0f)) continue;  // EdgeStrength gives 0, and max keeps red
                const F4 d = SegmentDistanceLanes(px, py, pz, previous_[i], along_[i], len2_[i], false);
                // EdgeStrength with no hardness: its quotient by a softness of 1 is the value itself.
                const F4 q = 1.0f - d / r;
                const F4 edge = Select(d <= r, Select(q < 0.0f, F4{}, Select(1.0f < q, F4{} + 1.0f, q)), F4{});
                const F4 a = edge * paint;
                red = Select(red < a, a, red);
            }
            const U4 byte = reinterpret_cast<U4>(Unorm8Lanes<F4, I4>(red)) << redShift;
            const U4 shaded = (words & ~kRed) | byte;
            const U4 stored =
                reinterpret_cast<U4>(Select(painted, reinterpret_cast<I4>(shaded), reinterpret_cast<I4>(words)));
            differs |= reinterpret_cast<I4>(stored != words);
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            if (n == 4)
                std::memcpy(out, &stored, sizeof stored);
            else
                std::memcpy(out, &stored, static_cast<std::size_t>(n) * 4);
        }
        if (Any(differs)) run.changed = 1;
        return true;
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
    Vector3 along_[PaintShaders::kMaxWaves];  // from the previous position to the current one
    float len2_[PaintShaders::kMaxWaves] = {};
    Vector3 lo_[PaintShaders::kMaxWaves], hi_[PaintShaders::kMaxWaves];  // the coverage boxes
};

class WaveUpdaterProgram : public engine::ShaderProgram {
public:
    WaveUpdaterProgram() {
        // The fade of one byte, through the very operations Fragment does on a sampled texel.
        constexpr float k = 1.0f / 255.0f;
        for (int v = 0; v < 256; ++v) fade_[v] = Texture::ToUnorm8(Faded(static_cast<float>(v) * k));
    }
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex"), kClear = Shader::PropertyToID("_Clear");
        main_ = v.GetTexture(kMain);
        clear_ = v.GetFloat(kClear) != 0.0f;
    }
    static float Faded(float r) { return std::max(0.0f, r - 1.0f / 32.0f); }
    Color Fragment(const Varyings& in, std::uint64_t) const override {
        if (clear_) return Color(0, 0, 0, 0);
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        c.r = Faded(c.r);
        return c;
    }
    // Bytes of a texel sampled at its centre go through unchanged except the faded red.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source) return false;
        const std::size_t bytes = static_cast<std::size_t>(run.count) * 4;
        if (clear_) {
            std::memset(run.out, 0, bytes);
            return true;
        }
        std::memcpy(run.out, run.source, bytes);
        for (std::size_t i = 0; i < bytes; i += 4) run.out[i] = fade_[run.source[i]];
        return true;
    }
    // Only texels with some wave (or, when clearing, anything at all) change: the GPU visits
    // just the tiles that hold such texels.
    int Coverage(Bounds*, int) const override { return 0; }
    unsigned PassThroughWhereZero() const override { return clear_ ? 15u : 1u; }

private:
    Texture* main_ = nullptr;
    bool clear_ = false;
    std::uint8_t fade_[256] = {};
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
    std::vector<Shader*> out;
    for (int c = 1; c <= count; ++c) out.push_back(Shader::Find(Name(kind, c)));
    return out;
}


}  // namespace

void PaintShaders::Register() {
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
    return Shader::Find("Tolvern/Paint/WaveUpdater");
}

int PaintShaders::SetLineStampLanes(engine::Shader* lines, int lanes) {
    auto* program = lines ? dynamic_cast<LinesProgram*>(&lines->program()) : nullptr;
    if (!program) return 0;
    program->SetLanes(lanes);
    return program->Lanes();
}

int PaintShaders::SetCircleStampLanes(engine::Shader* circles, int lanes) {
    auto* program = circles ? dynamic_cast<CirclesProgram*>(&circles->program()) : nullptr;
    if (!program) return 0;
    program->SetLanes(lanes);
    return program->Lanes();
}

}  // namespace Paint
}  // namespace Tolvern
