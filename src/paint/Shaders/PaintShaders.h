#pragma once
// The paint, line and wave shaders of the paint system, registered with the engine by name.
//
// Names, one shader per exact shape count (entry c - 1 of a list draws c shapes):
//   "Tolvern/Paint/Circles<c>"     c = 1..32, mask colours
//   "Tolvern/Paint/CirclesRGB<c>"  c = 1..32, direct colours
//   "Tolvern/Paint/Lines<c>"       c = 1..8
//   "Tolvern/Paint/Waves<c>"       c = 1..39
//   "Tolvern/Paint/WaveUpdater"
//
// Circles and lines lay their colour over "_MainTex" (the previous mask). A shape covers the
// surface points within its radius: full strength up to hardness x radius, then fading linearly
// to nothing at the radius (hardness 1 gives a hard edge). Lines are capsules around the segment;
// with "_UseY" 0 the distance is measured in the ground plane only, so the line also reaches
// surfaces above and below it; with "_UseY" 1 it is measured in 3D.
//
// Waves keep an intensity in the red channel of the wave texture: a new wave raises it to 1
// along the capsule from its previous to its current position, fading towards the radius, and
// only where the shown mask holds paint. The updater lowers every intensity by one step per
// pass (1/32), or clears the texture when "_Clear" is 1.
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace Tolvern {
namespace Paint {

class PaintShaders {
public:
    static constexpr int kMaxCircles = 32;
    static constexpr int kMaxLines = 8;
    static constexpr int kMaxWaves = 39;

    // Registers every shader with fresh programs; registering again replaces the descriptions
    // and programs (each Shader object stays). The game does it when it starts (PaintState).
    static void Register();

    // The registered shaders (null entries before the game has started).

    static std::vector<engine::Shader*> CircleShaders();
    static std::vector<engine::Shader*> CircleShadersRGB();
    static std::vector<engine::Shader*> LineShaders();
    static std::vector<engine::Shader*> WaveShaders();
    static engine::Shader* WaveUpdaterShader();

    // Texels per group in a circle shader's byte stage: 4 (the portable stage) or 8 (256-bit
    // vectors; the default where the processor has them). Both give the same bytes, so this
    // only lets tests and benchmarks compare them. Returns the width now in use.
    static int SetCircleStampLanes(engine::Shader* circles, int lanes);
    // The same for a line shader.
    static int SetLineStampLanes(engine::Shader* lines, int lanes);
    // The same for a wave shader.
    static int SetWaveStampLanes(engine::Shader* waves, int lanes);
};

}  // namespace Paint
}  // namespace Tolvern
