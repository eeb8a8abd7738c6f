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

}  // namespace

std::unique_ptr<engine::ShaderProgram> MakeWavesProgram(int count) { return std::make_unique<WavesProgram>(count); }

std::unique_ptr<engine::ShaderProgram> MakeWaveUpdaterProgram() { return std::make_unique<WaveUpdaterProgram>(); }

}  // namespace Paint
}  // namespace Tolvern
