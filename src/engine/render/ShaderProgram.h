#pragma once
// The code of a shader: what runs per vertex and per texel on the software GPU.
#include <cstdint>

#include "engine/render/Rasterizer.h"

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class MaterialView;

struct VertexInput {
    Vector3 position;
    Vector3 normal;
    Vector2 uv0;
    Vector2 uv1;
    const Matrix4x4* objectToWorld;
};

// Values handed from the vertex stage to the texel stage, interpolated across triangles.
struct Varyings {
    Vector4 clip;  // x, y in -1..1 over the target; w = 1 for texture-space draws
    Vector3 worldPos;
    Vector3 worldNormal;
    Vector2 uv0;
    Vector2 uv1;
};

// A triangle's world position as an affine function of the target's texels, as the GPU hands it
// to the texel stage of command-buffer draws: texel (x, y) lies at
//   RowStart(y) + dx * (float(x - ax) + 0.5f),  RowStart(y) = origin + dy * (float(y - ay) + 0.5f),
// each coordinate summed in that order in float. A texel's position then depends on the triangle
// and the texel alone (not on how a row is split into runs), and a byte stage can step it along a
// row with one multiply-add per coordinate.
struct TexelMap {
    Vector3 origin;  // at the corner (ax, ay) of texel (ax, ay)
    Vector3 dx, dy;  // per texel along x and along y
    int ax = 0, ay = 0;
    Vector3 RowStart(int y) const { return origin + dy * (static_cast<float>(y - ay) + 0.5f); }
    Vector3 At(int x, int y) const { return RowStart(y) + dx * (static_cast<float>(x - ax) + 0.5f); }
};

// Consecutive texels of one row of a texture-space draw, all with the same shape bits. A texel's
// world position is map->At(x + i, y) (what the GPU gives Fragment as worldPos).
struct TexelRun {
    const TexelWeights* weights;  // one per texel, or null when `edges` gives them
    const Vector3* corner;        // the triangle's three world positions, in vertex order
    int count;
    std::uint64_t shapes;
    // The "_MainTex" texels that Fragment would sample for these texels (4 bytes each), or null
    // when the surface does not map texels one to one.
    const std::uint8_t* source;
    std::uint8_t* out;  // 4 bytes per texel
    const RunEdges* edges = nullptr;  // the weights as the rasteriser's edge values, when weights is null
    int x = 0, y = 0;                  // the first texel's place in the target
    int targetWidth = 0, targetHeight = 0;
    const TexelMap* map = nullptr;     // the triangle's texel-to-world map
    // A byte stage that knows may set this to 0 when `out` ended equal to `source`, or 1 when it
    // did not; left at -1 the GPU compares them itself.
    mutable signed char changed = -1;
    Vector3 WorldAt(int i) const { return map->At(x + i, y); }
    TexelWeights WeightAt(int i) const { return weights ? weights[i] : edges->At(i); }
};

class ShaderProgram {
public:
    virtual ~ShaderProgram() = default;

    // Called once per draw with the material (and property block) values; a program copies what
    // it needs into its own members so the texel stage never looks names up.
    virtual void Bind(const MaterialView& values) = 0;

    // Texture-space vertex stage: the target covers uv 0..1. Programs may override.
    virtual Varyings Vertex(const VertexInput& in) const;

    // Texel stage of command-buffer draws. `shapes` has bit i set when the texel may lie inside
    // coverage box i (see Coverage); shapes whose bit is clear cannot reach the texel.
    virtual Color Fragment(const Varyings& in, std::uint64_t shapes) const = 0;

    // Optional byte-level texel stage of overwrite draws, for speed: writes the RGBA8 of a run of
    // texels and returns true, or returns false to have Fragment used texel by texel. The bytes
    // must equal Fragment's rounded results.
    virtual bool FragmentBytes(const TexelRun& run) const { return false; }

    // Camera stage: the colour a camera sees. Default: unlit "_Color" (white when unset).
    virtual Color Forward(const Varyings& in) const { return forwardColor_; }

    // Conservative world boxes of what this draw can change, at most `capacity` (64), one per
    // shape. Outside every box the texel stage must return the "_MainTex" texel unchanged; that
    // promise lets the GPU skip those texels. Return -1 when the draw may change any texel.
    virtual int Coverage(Bounds* boxes, int capacity) const { return -1; }

    // Channels (bit 0 red .. bit 3 alpha) whose bytes, when all zero in the "_MainTex" texel, also
    // make the texel stage return that texel unchanged, inside coverage boxes or not (a fade that
    // only works on non-zero values). With coverage, the GPU then visits only the shapes' texels
    // and the tiles where the source holds such values. 0: no such promise.
    virtual unsigned PassThroughWhereZero() const { return 0; }

    // False when the texel stage reads only worldPos and uv0, so the GPU can skip interpolating
    // the rest for command-buffer draws.
    bool texelStageNeedsAllVaryings() const { return texelNeedsAll_; }
    // True while Vertex is the texture-space one above (clip from uv0, world position from the
    // object-to-world matrix): then the GPU may find a draw's triangles from the mesh alone.
    // A program that overrides Vertex must clear standardVertex_.
    bool standardVertexStage() const { return standardVertex_; }

protected:
    Color forwardColor_{1, 1, 1, 1};
    bool texelNeedsAll_ = true;
    bool standardVertex_ = true;
};

}  // namespace engine
