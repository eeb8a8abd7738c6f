#include "paint/Shaders/PaintShaders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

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
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        shapes &= count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1;
        while (shapes) {
            int i = std::countr_zero(shapes);
            shapes &= shapes - 1;
            float a = Alpha(i, (in.worldPos - position_[i]).sqrMagnitude());
            if (a > 0.0f) c = Over(c, color_[i], a);
        }
        return c;
    }
    // The same sums as Fragment on the texels' bytes; texels no circle changes are copied.
    bool FragmentBytes(const engine::TexelRun& run) const override {
        if (!run.source) return false;
        constexpr float k = 1.0f / 255.0f;
        const std::uint64_t shapes =
            run.shapes & (count_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count_) - 1);
        std::memcpy(run.out, run.source, static_cast<std::size_t>(run.count) * 4);
        if (shapes == 0) return true;
        for (int t = 0; t < run.count; ++t) {
            const Vector3 w = run.varyings[t].worldPos;
            const std::uint8_t* src = run.source + static_cast<std::size_t>(t) * 4;
            Color c;
            bool changed = false;
            for (std::uint64_t left = shapes; left;) {
                int i = std::countr_zero(left);
                left &= left - 1;
                float a = Alpha(i, (w - position_[i]).sqrMagnitude());
                if (!(a > 0.0f)) continue;
                if (!changed) c = Color(src[0] * k, src[1] * k, src[2] * k, src[3] * k), changed = true;
                c = Over(c, color_[i], a);
            }
            if (!changed) continue;
            std::uint8_t* o = run.out + static_cast<std::size_t>(t) * 4;
            o[0] = Texture::ToUnorm8(c.r);
            o[1] = Texture::ToUnorm8(c.g);
            o[2] = Texture::ToUnorm8(c.b);
            o[3] = Texture::ToUnorm8(c.a);
        }
        return true;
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
};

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
