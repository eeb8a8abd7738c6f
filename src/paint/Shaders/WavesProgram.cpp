// The wave shaders: new waves raised in the wave texture where the mask holds paint, and the
// updater that lowers every wave by one step per pass.
#include "paint/Shaders/PaintPrograms.h"
#include "paint/Shaders/PaintShading.h"


namespace Tolvern {
namespace Paint {

namespace {

using namespace shading;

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
    // As Fragment on bytes, N texels a lane group with its float operations in its order (see
    // LinesProgram), when the mask is the target's size (its texel under a texel centre is then
    // the same texel). Only red changes, and only where the mask holds paint; runs no wave's box
    // meets are copied.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source || !run.map) return false;
        if (mask_ && (mask_->width() != run.targetWidth || mask_->height() != run.targetHeight)) return false;
        run.changed = 0;
        std::uint64_t shapes = run.shapes & ((std::uint64_t{1} << count_) - 1);
        // Without a mask (or an empty one) Fragment reads no paint: every texel passes through.
        if (shapes != 0 && mask_ && mask_->width() != 0 && mask_->height() != 0)
            shapes = ShapesNearRun(run, shapes, lo_, hi_);
        else
            shapes = 0;
        for (std::uint64_t left = shapes; left; left &= left - 1) {
            const int i = std::countr_zero(left);
            if (!(radius_[i] > 0.0f)) shapes &= ~(std::uint64_t{1} << i);  // EdgeStrength gives 0: red is kept
        }
        if (shapes == 0) {
            std::memcpy(run.out, run.source, static_cast<std::size_t>(run.count) * 4);
            return true;
        }
        if (lanes_ == 8)
            ShadeWide(run, shapes);
        else
            ShadeRange<4>(run, shapes, 0, run.count);
        return true;
    }
    // Texels per group of the byte stage: 4, or 8 where the processor has 256-bit vectors.
    void SetLanes(int lanes) { lanes_ = lanes == 8 && WidestLanes() == 8 ? 8 : 4; }
    int Lanes() const { return lanes_; }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_ && i < capacity; ++i)
            boxes[i] = CapsuleBox(previous_[i], position_[i], std::max(radius_[i], 0.0f), false);
        return count_;
    }

private:
    // The group stage over [from, to), G groups of N texels at a time, without branches on the
    // texels' values (the groups' chains of quotients and square roots then overlap): each lane
    // does Fragment's float operations in its order on the source's and the mask's bytes.
    template <int N, int G>
    TOLVERN_INLINE void Shade(const engine::TexelRun& run, std::uint64_t shapes, int from, int to) const {
        typedef std::conditional_t<N == 4, F4, F8> F;
        typedef std::conditional_t<N == 4, I4, I8> I;
        typedef std::conditional_t<N == 4, U4, U8> U;
        constexpr int B = N * G;
        constexpr float k = 1.0f / 255.0f;
        constexpr bool little = std::endian::native == std::endian::little;
        constexpr unsigned kRed = little ? 0xFFu : 0xFF000000u;
        constexpr int redShift = little ? 0 : 24;
        const std::uint8_t* maskRow =
            mask_->texels() + (static_cast<std::size_t>(run.y) * run.targetWidth + run.x) * 4;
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
            const std::uint8_t* maskIn = maskRow + static_cast<std::size_t>(t) * 4;
            std::uint8_t* out = run.out + static_cast<std::size_t>(t) * 4;
            // Whole blocks load each group straight into its lanes (a copy of the block into the
            // stack first cost a string store and loads that waited on their stores); the last,
            // short block goes through a buffer with its lanes past the run's end zeroed (those
            // are never stored).
            U words[G], masks[G];
            if (n == B) {
#pragma GCC unroll 4
                for (int g = 0; g < G; ++g) {
                    std::memcpy(&words[g], in + g * N * 4, sizeof(U));
                    std::memcpy(&masks[g], maskIn + g * N * 4, sizeof(U));
                }
            } else {
                std::uint8_t bufW[B * 4] = {}, bufM[B * 4] = {};
                std::memcpy(bufW, in, static_cast<std::size_t>(n) * 4);
                std::memcpy(bufM, maskIn, static_cast<std::size_t>(n) * 4);
#pragma GCC unroll 4
                for (int g = 0; g < G; ++g) {
                    std::memcpy(&words[g], bufW + g * N * 4, sizeof(U));
                    std::memcpy(&masks[g], bufM + g * N * 4, sizeof(U));
                }
            }
            F px[G], py[G], pz[G], paint[G], red[G];
#pragma GCC unroll 4
            for (int g = 0; g < G; ++g) {
                px[g] = row.x + m.dx.x * X[g];
                py[g] = row.y + m.dx.y * X[g];
                pz[g] = row.z + m.dx.z * X[g];
                X[g] += static_cast<float>(B);
                // The paint: the largest of the mask texel's channels (std::max's order).
                F ch[4];
#pragma GCC unroll 4
                for (int c = 0; c < 4; ++c) {
                    const U byte = (masks[g] >> (8 * (little ? c : 3 - c))) & 0xFFu;
                    ch[c] = __builtin_convertvector(reinterpret_cast<I>(byte), F) * k;
                }
                const F rg = Select(ch[0] < ch[1], ch[1], ch[0]), ba = Select(ch[2] < ch[3], ch[3], ch[2]);
                paint[g] = Select(rg < ba, ba, rg);
                red[g] = __builtin_convertvector(reinterpret_cast<I>((words[g] >> redShift) & 0xFFu), F) * k;
            }
            for (std::uint64_t left = shapes; left;) {
                const int i = std::countr_zero(left);
                left &= left - 1;
                const float r = radius_[i];
#pragma GCC unroll 4
                for (int g = 0; g < G; ++g) {
                    const F d = SegmentDistanceLanes(px[g], py[g], pz[g], previous_[i], along_[i], len2_[i], false);
                    // EdgeStrength with no hardness: its quotient by a softness of 1 is the value itself.
                    const F q = 1.0f - d / r;
                    const F edge = Select(d <= r, Select(q < 0.0f, F{}, Select(1.0f < q, F{} + 1.0f, q)), F{});
                    const F a = edge * paint[g];
                    red[g] = Select(red[g] < a, a, red[g]);
                }
            }
            U stored[G];
#pragma GCC unroll 4
            for (int g = 0; g < G; ++g) {
                const U byte = reinterpret_cast<U>(Unorm8Lanes<F, I>(red[g])) << redShift;
                const U shaded = (words[g] & ~kRed) | byte;
                // Texels without paint keep their words.
                const U keep = reinterpret_cast<U>(paint[g] > 0.0f);
                stored[g] = (keep & shaded) | (~keep & words[g]);
                differs |= reinterpret_cast<I>(stored[g] != words[g]) & (lane[g] < n);
            }
            if (n == B) {
#pragma GCC unroll 4
                for (int g = 0; g < G; ++g) std::memcpy(out + g * N * 4, &stored[g], sizeof(U));
            } else {
                std::memcpy(out, stored, static_cast<std::size_t>(n) * 4);
            }
        }
        if (Any(differs)) run.changed = 1;
    }
    // [from, to) in blocks of groups, ending in whole groups where the run is that wide.
    template <int N>
    TOLVERN_INLINE void ShadeRange(const engine::TexelRun& run, std::uint64_t shapes, int from, int to) const {
        InGroupBlocks<N>(from, to, true, [&](auto groups, int a, int b) __attribute__((always_inline)) {
            Shade<N, decltype(groups)::value>(run, shapes, a, b);
        });
    }
#if defined(__x86_64__) && defined(__GNUC__)
    __attribute__((target("avx2"))) void ShadeWide(const engine::TexelRun& run, std::uint64_t shapes) const {
        ShadeRange<8>(run, shapes, 0, run.count);
    }
    static int WidestLanes() { return __builtin_cpu_supports("avx2") ? 8 : 4; }
#else
    void ShadeWide(const engine::TexelRun& run, std::uint64_t shapes) const {
        ShadeRange<8>(run, shapes, 0, run.count);
    }
    static int WidestLanes() { return 4; }
#endif

    int count_;
    Texture* main_ = nullptr;
    Texture* mask_ = nullptr;
    Vector3 position_[PaintShaders::kMaxWaves], previous_[PaintShaders::kMaxWaves];
    float radius_[PaintShaders::kMaxWaves] = {};
    Vector3 along_[PaintShaders::kMaxWaves];  // from the previous position to the current one
    float len2_[PaintShaders::kMaxWaves] = {};
    Vector3 lo_[PaintShaders::kMaxWaves], hi_[PaintShaders::kMaxWaves];  // the coverage boxes
    int lanes_ = WidestLanes();
};

class WaveUpdaterProgram : public engine::ShaderProgram {
public:
    WaveUpdaterProgram() {
        // The fade of one byte, through the very operations Fragment does on a sampled texel.
        constexpr float k = 1.0f / 255.0f;
        for (int v = 0; v < 256; ++v) fade_[v] = Texture::ToUnorm8(Faded(static_cast<float>(v) * k));
        // The fade is one subtraction that stops at zero, the same for every byte: lanes of bytes
        // then fade sixteen at a time.
        step_ = fade_[255] < 255 ? 255 - fade_[255] : 0;
        for (int v = 0; v < 256; ++v)
            if (fade_[v] != (v > step_ ? v - step_ : 0)) step_ = 0;
        // Red is each texel's first byte in memory; the others take nothing off.
        for (int i = 0; i < 16; i += 4) sub_[i] = static_cast<std::uint8_t>(step_);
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
        const std::uint8_t* in = run.source;
        std::uint8_t* out = run.out;
        std::size_t done = 0;
        // Whether a byte changed, so the GPU need not compare the run with the source.
        B16 differs{};
        if (step_ != 0) {
            const B16 sub = sub_;
            for (; done + 16 <= bytes; done += 16) {
                B16 q;
                std::memcpy(&q, in + done, sizeof q);
                const B16 r = q - (q < sub ? q : sub);  // a byte's minimum: one instruction
                differs |= r ^ q;
                std::memcpy(out + done, &r, sizeof r);
            }
        }
        std::memcpy(out + done, in + done, bytes - done);
        std::uint8_t rest = 0;
        for (std::size_t i = done; i < bytes; i += 4) {
            out[i] = fade_[in[i]];
            rest |= out[i] ^ in[i];
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &differs, sizeof halves);
        run.changed = (halves[0] | halves[1] | rest) != 0 ? 1 : 0;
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
    int step_ = 0;  // what the fade takes off every red byte (down to zero), or 0 where it does not
    B16 sub_{};     // step_ in the red bytes of four texels
};

}  // namespace

std::unique_ptr<engine::ShaderProgram> MakeWavesProgram(int count) { return std::make_unique<WavesProgram>(count); }

int SetWavesProgramLanes(engine::ShaderProgram& program, int lanes) {
    auto* waves = dynamic_cast<WavesProgram*>(&program);
    if (!waves) return 0;
    waves->SetLanes(lanes);
    return waves->Lanes();
}

std::unique_ptr<engine::ShaderProgram> MakeWaveUpdaterProgram() { return std::make_unique<WaveUpdaterProgram>(); }

}  // namespace Paint
}  // namespace Tolvern
