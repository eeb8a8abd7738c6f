/*
 * Holds two program-wide tables, property names to numeric ids and shader names to Shader objects,
 * and does the blend arithmetic in software. Registering a shader passes its description to
 * Assign, which indexes the properties by id and creates the program. Callers then look properties
 * up by id and run the program through its Bind, Vertex and Fragment steps.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/render/MaterialView.h"

namespace engine {

namespace {

// An id is the position of its name in names, and ids maps the other way. Both must grow together,
// and entries are not removed, so an id keeps its meaning.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

// The transparent comparator lets find take a string_view without building a string. Holding the
// shaders by pointer keeps their addresses fixed as the map grows.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> r;
    return r;
}

// A program for shaders registered without code: writes the material's "_Color".
class SolidColorProgram : public ShaderProgram {
public:
    // Reads the colour once per bind; Fragment only returns the stored value, so Bind has to come
    // first.
    void Bind(const MaterialView& v) override {
        static const int kColor = Shader::PropertyToID("_Color");
        forwardColor_ = v.GetColor(kColor);
    }
    Color Fragment(const Varyings&, std::uint64_t) const override { return forwardColor_; }
};

float Factor(BlendFactor f, const Color& src, const Color& dst, int channel) {
    // The colour factors pick the channel being blended, while the alpha factors give the same
    // number for all four.
    auto ch = [channel](const Color& c) { return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a; };
    switch (f) {
        case BlendFactor::Zero: return 0.0f;
        case BlendFactor::One: return 1.0f;
        case BlendFactor::SrcColor: return ch(src);
        case BlendFactor::OneMinusSrcColor: return 1.0f - ch(src);
        case BlendFactor::SrcAlpha: return src.a;
        case BlendFactor::OneMinusSrcAlpha: return 1.0f - src.a;
        case BlendFactor::DstColor: return ch(dst);
        case BlendFactor::OneMinusDstColor: return 1.0f - ch(dst);
        case BlendFactor::DstAlpha: return dst.a;
        case BlendFactor::OneMinusDstAlpha: return 1.0f - dst.a;
    }
    return 0.0f;
}

float Combine(BlendOp op, float s, float d, float sf, float df) {
    switch (op) {
        case BlendOp::Add: return s * sf + d * df;
        case BlendOp::Subtract: return s * sf - d * df;
        case BlendOp::ReverseSubtract: return d * df - s * sf;
        case BlendOp::Min: return std::min(s, d);
        case BlendOp::Max: return std::max(s, d);
    }
    return s;
}

}  // namespace

Varyings ShaderProgram::Vertex(const VertexInput& in) const {
    Varyings o;
    // Places the vertex by its first texture coordinate, not its position: 0 maps to -1, 0.5 to 0
    // and 1 to 1, so the mesh is laid out flat over the target. The position only feeds worldPos,
    // which stays in object space when there is no matrix.
    o.clip = Vector4(in.uv0.x * 2.0f - 1.0f, in.uv0.y * 2.0f - 1.0f, 0.0f, 1.0f);
    o.worldPos = in.objectToWorld ? in.objectToWorld->MultiplyPoint3x4(in.position) : in.position;
    o.worldNormal = in.objectToWorld ? in.objectToWorld->MultiplyVector(in.normal) : in.normal;
    o.uv0 = in.uv0;
    o.uv1 = in.uv1;
    return o;
}

Color BlendState::Apply(const Color& src, const Color& dst) const {
    float s[4] = {src.r, src.g, src.b, src.a};
    float d[4] = {dst.r, dst.g, dst.b, dst.a};
    float out[4];
    for (int c = 0; c < 4; ++c) {
        // Alpha has its own factors and operation. For SrcAlpha and OneMinusSrcAlpha with source
        // 0.8, target 0.4 and source alpha 0.25, a colour channel gives 0.2 + 0.3 = 0.5.
        bool alpha = c == 3;
        BlendFactor sf = alpha ? srcAlpha : srcColor, df = alpha ? dstAlpha : dstColor;
        BlendOp op = alpha ? alphaOp : colorOp;
        out[c] = Combine(op, s[c], d[c], Factor(sf, src, dst, c), Factor(df, src, dst, c));
    }
    const std::uint8_t bits[4] = {ColorWriteMask::Red, ColorWriteMask::Green, ColorWriteMask::Blue,
                                  ColorWriteMask::Alpha};
    // Masking comes after blending, so a channel switched off keeps the target's value whatever
    // the factors made of it.
    for (int c = 0; c < 4; ++c)
        if (!(writeMask & bits[c])) out[c] = d[c];
    return Color(out[0], out[1], out[2], out[3]);
}

bool BlendState::KeepsEqualTexels() const {
    auto ok = [](BlendOp op, BlendFactor s, BlendFactor d) {
        return op == BlendOp::Min || op == BlendOp::Max || (op == BlendOp::Add && s == BlendFactor::One && d == BlendFactor::Zero);
    };
    // Both halves must qualify, since one changing channel is enough to make skipping a texel
    // wrong. The write mask can be ignored: a masked channel keeps its value anyway.
    return ok(colorOp, srcColor, dstColor) && ok(alphaOp, srcAlpha, dstAlpha);
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // The next free position becomes the id: the first name gets 0, the second 1. The size must be
    // read before the name is appended.
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    static const std::string empty;
    PropertyNames& n = Names();
    // Unknown ids give an empty name. The reference points into the vector, so copy it before
    // registering further names.
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : empty;
}

Shader::Shader(ShaderDesc desc) { Assign(std::move(desc)); }

// Used for new and re-registered shaders alike. Replacing the program destroys the old one, so a
// reference from program() must not be kept across a new registration.
void Shader::Assign(ShaderDesc desc) {
    desc_ = std::move(desc);
    propertyIndex_.clear();
    for (std::size_t i = 0; i < desc_.properties.size(); ++i)
        propertyIndex_.emplace_back(PropertyToID(desc_.properties[i].name), i);
    // FindProperty searches by halving and relies on this order.
    std::sort(propertyIndex_.begin(), propertyIndex_.end());
    program_ = desc_.createProgram ? desc_.createProgram() : nullptr;
    // Covers both a missing factory and one that returns null, so program() can dereference
    // without a check.
    if (!program_) program_ = std::make_unique<SolidColorProgram>();
}

Shader* Shader::Register(ShaderDesc desc) {
    auto& reg = Registry();
    auto it = reg.find(desc.name);
    if (it != reg.end()) {
        // Updates the object in place, so pointers handed out earlier see the new description.
        it->second->Assign(std::move(desc));
        return it->second.get();
    }
    // Copied first, because desc is moved from on the next line.
    std::string key = desc.name;
    Shader* s = new Shader(std::move(desc));
    reg.emplace(std::move(key), std::unique_ptr<Shader>(s));
    return s;
}

Shader* Shader::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second.get();
}

const ShaderProperty* Shader::FindProperty(int id) const {
    // Index 0 is the lowest possible, so the search lands on the first entry for the id, and of
    // two properties with one name the earlier declared wins. With entries (3,1) and (5,0), id 4
    // lands on (5,0), which is why the id is compared afterwards.
    auto it = std::lower_bound(propertyIndex_.begin(), propertyIndex_.end(), std::make_pair(id, std::size_t{0}));
    if (it == propertyIndex_.end() || it->first != id) return nullptr;
    return &desc_.properties[it->second];
}

}  // namespace engine
