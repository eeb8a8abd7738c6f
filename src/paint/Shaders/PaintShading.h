#pragma once
// What the paint shader families share: their property ids, the edge and distance rules of the
// per-texel stages, and the lane types and operations of the byte stages (four texels in 128-bit
// vectors, eight in 256-bit ones), so each family's stages do the same float operations.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "engine/math/Mathf.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "paint/Shaders/PaintShaders.h"

namespace Tolvern {
namespace Paint {
namespace shading {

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

#define TOLVERN_INLINE __attribute__((always_inline)) inline

inline std::vector<int> Ids(const std::string& prefix, int count) {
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
inline float SegmentDistance(Vector3 p, Vector3 a, Vector3 b, bool useY) {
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

inline Bounds CapsuleBox(Vector3 a, Vector3 b, float r, bool infiniteY) {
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

// A block stage's lanes from texel `from` of a run on: each lane's texel column centre in the
// triangle's map (its position is then RowStart + dx * X, as TexelMap::At sums it) and its lane
// number within a block of G groups of N.
template <int N, int G, class F, class I>
TOLVERN_INLINE void BlockLanes(const engine::TexelRun& run, int from, F (&X)[G], I (&lane)[G]) {
    for (int g = 0; g < G; ++g) {
        for (int l = 0; l < N; ++l) {
            X[g][l] = static_cast<float>(run.x - run.map->ax + from + g * N + l) + 0.5f;
            lane[g][l] = g * N + l;
        }
    }
}

// [from, to) of a run in blocks of four groups of N texels, then the rest as one block of three,
// two or one group (the more groups side by side, the more their chains overlap): calls
// shade(std::integral_constant<int, G>, begin, end) for each block. The last group of the rest
// is short unless `endInWholeGroups`, which, where the range has room, moves the rest back over
// texels already shaded so that it ends in whole groups (a stage whose bytes come from the source
// alone gives the same bytes again, and a short group's loads would wait on the stores of its
// copy). `shade` must be always-inline, so a wide caller's vector code stays wide.
template <int N, class Shade>
TOLVERN_INLINE void InGroupBlocks(int from, int to, bool endInWholeGroups, Shade&& shade) {
    const int begin = from;
    const int four = (to - from) / (4 * N) * (4 * N);
    if (four > 0) shade(std::integral_constant<int, 4>{}, from, from + four);
    from += four;
    const int groups = (to - from + N - 1) / N;  // 0 to 4
    if (endInWholeGroups && to - groups * N >= begin) from = to - groups * N;
    if (groups == 4)
        shade(std::integral_constant<int, 4>{}, from, to);
    else if (groups == 3)
        shade(std::integral_constant<int, 3>{}, from, to);
    else if (groups == 2)
        shade(std::integral_constant<int, 2>{}, from, to);
    else if (groups == 1)
        shade(std::integral_constant<int, 1>{}, from, to);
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

}  // namespace shading
}  // namespace Paint
}  // namespace Tolvern
