// The line shaders: capsules of colour laid over the previous mask, per texel and in byte lanes.
#include "paint/Shaders/PaintPrograms.h"
#include "paint/Shaders/PaintShading.h"

namespace Tolvern {
namespace Paint {

namespace {

using namespace shading;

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
        BlockLanes<N, G>(run, from, X, lane);
        I differs{};
        for (int t = from; t < to; t += B) {
            const int n = std::min(B, to - t);
            const std::uint8_t* in = run.source + static_cast<std::size_t>(t) * 4;
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            // Whole blocks as vector loads and stores (a copy of a length would be a call, and
            // its stores would not forward to the loads).
            // Zeroing a block's lanes before its load took a string store a block: only the last,
            // short block has its lanes past the run's end zeroed (they are never stored).
            U words[G];
            if (n == B) {
                std::memcpy(words, in, sizeof words);
            } else {
                for (int g = 0; g < G; ++g) words[g] = U{};
                std::memcpy(words, in, static_cast<std::size_t>(n) * 4);
            }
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
    // [from, to) in blocks of groups, the last group maybe short.
    template <int N>
    TOLVERN_INLINE void ShadeRange(const engine::TexelRun& run, const Reach& reach, int from, int to) const {
        InGroupBlocks<N>(from, to, false, [&](auto groups, int a, int b) __attribute__((always_inline)) {
            Shade<N, decltype(groups)::value>(run, reach, a, b);
        });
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

}  // namespace

std::unique_ptr<engine::ShaderProgram> MakeLinesProgram(int count) { return std::make_unique<LinesProgram>(count); }

int SetLinesProgramLanes(engine::ShaderProgram& program, int lanes) {
    auto* lines = dynamic_cast<LinesProgram*>(&program);
    if (!lines) return 0;
    lines->SetLanes(lanes);
    return lines->Lanes();
}

}  // namespace Paint
}  // namespace Tolvern
