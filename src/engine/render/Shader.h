#pragma once
// Shaders are C++ programs registered by name, each with declared properties and defaults,
// a blend state and the keywords it understands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Int, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue{0, 0, 0, 0};  // colours as (r, g, b, a); floats and ints in x
};

enum class BlendFactor {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha
};
enum class BlendOp { Add, Subtract, ReverseSubtract, Min, Max };
enum ColorWriteMask : std::uint8_t { Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

struct BlendState {
    BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
    BlendOp colorOp = BlendOp::Add, alphaOp = BlendOp::Add;
    std::uint8_t writeMask = ColorWriteMask::All;

    // Blends src over dst as the fixed-function stage does (min/max ignore the factors).
    Color Apply(const Color& src, const Color& dst) const;
    // True when blending a texel with itself gives it back unchanged, so untouched texels can be
    // skipped: overwrite, min and max.
    bool KeepsEqualTexels() const;
};

struct ShaderDesc {
    std::string name;
    std::vector<ShaderProperty> properties;
    BlendState blend;
    std::vector<std::string> keywords;
    std::function<std::unique_ptr<ShaderProgram>()> createProgram;
};

class Shader {
public:
    // Registers a shader; registering a name again replaces its description (the old Shader
    // object stays valid and takes the new one, so materials follow).
    static Shader* Register(ShaderDesc desc);
    // The shader of that name, or null.
    static Shader* Find(std::string_view name);

    // A stable number for a property name, the same for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    const std::string& name() const { return desc_.name; }
    const BlendState& blend() const { return desc_.blend; }
    const std::vector<std::string>& keywords() const { return desc_.keywords; }
    // Declared property of that id, or null.
    const ShaderProperty* FindProperty(int id) const;
    ShaderProgram& program() const { return *program_; }

private:
    explicit Shader(ShaderDesc desc);
    void Assign(ShaderDesc desc);

    ShaderDesc desc_;
    std::vector<std::pair<int, std::size_t>> propertyIndex_;  // sorted by id
    std::unique_ptr<ShaderProgram> program_;
};

}  // namespace engine
