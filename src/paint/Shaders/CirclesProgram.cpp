// The circle shaders: circles of colour laid over the previous mask, per texel and in byte lanes.
#include "paint/Shaders/PaintPrograms.h"
#include "paint/Shaders/PaintShading.h"

namespace Tolvern {
namespace Paint {

namespace {

using namespace shading;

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

}  // namespace

std::unique_ptr<engine::ShaderProgram> MakeCirclesProgram(int count) { return std::make_unique<CirclesProgram>(count); }

int SetCirclesProgramLanes(engine::ShaderProgram& program, int lanes) {
    auto* circles = dynamic_cast<CirclesProgram*>(&program);
    if (!circles) return 0;
    circles->SetLanes(lanes);
    return circles->Lanes();
}

}  // namespace Paint
}  // namespace Tolvern
