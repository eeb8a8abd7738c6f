/*
 * Describes one shader for each kind and shape count, plus the wave updater, and registers them
 * with the engine by name. Registration and lookup are tied together only by these names, so a
 * kind string changed in one must change in the other. Register has to run before the lists can
 * return shaders. The lane setters reach through a shader to its program.
 */
#include "paint/Shaders/PaintShaders.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "paint/Shaders/PaintPrograms.h"

namespace Tolvern {
namespace Paint {

using engine::Shader;
using engine::ShaderDesc;
using engine::ShaderProperty;
using engine::ShaderPropertyType;

namespace {

std::string Name(const char* kind, int count) { return std::string("Tolvern/Paint/") + kind + std::to_string(count); }

// Textures come first, then the whole property group of shape 1, then of shape 2, and so on.
// Suffixes start at 1: a count of 2 with _Position and _Radius gives _Position1, _Radius1,
// _Position2, _Radius2.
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
    // Pushes even a null result, so entry c - 1 always stands for c shapes and the list keeps its
    // full length.
    for (int c = 1; c <= count; ++c) out.push_back(Shader::Find(Name(kind, c)));
    return out;
}

}  // namespace

void PaintShaders::Register() {
    using T = ShaderPropertyType;
    for (int c = 1; c <= kMaxCircles; ++c) {
        auto props = Props({{"_Position", T::Vector}, {"_Radius", T::Float}, {"_Color", T::Color}, {"_Hardness", T::Float}},
                           c, {"_MainTex"});
        // Both kinds get the same properties and the same program maker; only the registered name
        // differs here.
        for (const char* kind : {"Circles", "CirclesRGB"})
            Shader::Register(ShaderDesc{Name(kind, c), props, {}, {}, [c] { return MakeCirclesProgram(c); }});
    }
    for (int c = 1; c <= kMaxLines; ++c) {
        auto props = Props({{"_StartPos", T::Vector}, {"_EndPos", T::Vector}, {"_Radius", T::Float}, {"_Color", T::Color},
                            {"_UseY", T::Int}, {"_Hardness", T::Float}},
                           c, {"_MainTex"});
        Shader::Register(ShaderDesc{Name("Lines", c), props, {}, {}, [c] { return MakeLinesProgram(c); }});
    }
    for (int c = 1; c <= kMaxWaves; ++c) {
        auto props = Props({{"_Position", T::Vector}, {"_PreviousPosition", T::Vector}, {"_Radius", T::Float}}, c,
                           {"_MainTex", "_MaskTex"});
        Shader::Register(ShaderDesc{Name("Waves", c), props, {}, {}, [c] { return MakeWavesProgram(c); }});
    }
    Shader::Register(ShaderDesc{"Tolvern/Paint/WaveUpdater",
                                {{"_MainTex", T::Texture, {}}, {"_Clear", T::Float, {}}},
                                {},
                                {},
                                [] { return MakeWaveUpdaterProgram(); }});
}

std::vector<Shader*> PaintShaders::CircleShaders() { return List("Circles", kMaxCircles); }
std::vector<Shader*> PaintShaders::CircleShadersRGB() { return List("CirclesRGB", kMaxCircles); }
std::vector<Shader*> PaintShaders::LineShaders() { return List("Lines", kMaxLines); }
std::vector<Shader*> PaintShaders::WaveShaders() { return List("Waves", kMaxWaves); }
Shader* PaintShaders::WaveUpdaterShader() {
    return Shader::Find("Tolvern/Paint/WaveUpdater");
}

// A null shader gives 0, the same answer as a program of another kind, so callers compare the
// result with the width they asked for.
int PaintShaders::SetLineStampLanes(engine::Shader* lines, int lanes) {
    return lines ? SetLinesProgramLanes(lines->program(), lanes) : 0;
}

int PaintShaders::SetCircleStampLanes(engine::Shader* circles, int lanes) {
    return circles ? SetCirclesProgramLanes(circles->program(), lanes) : 0;
}

int PaintShaders::SetWaveStampLanes(engine::Shader* waves, int lanes) {
    return waves ? SetWavesProgramLanes(waves->program(), lanes) : 0;
}

}  // namespace Paint
}  // namespace Tolvern
