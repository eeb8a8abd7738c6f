#pragma once
// The code of a shader: what runs per vertex and per texel on the software GPU.
#include <cstdint>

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

    // Camera stage: the colour a camera sees. Default: unlit "_Color" (white when unset).
    virtual Color Forward(const Varyings& in) const { return forwardColor_; }

    // Conservative world boxes of what this draw can change, at most `capacity` (64), one per
    // shape. Outside every box the texel stage must return the "_MainTex" texel unchanged; that
    // promise lets the GPU skip those texels. Return -1 when the draw may change any texel.
    virtual int Coverage(Bounds* boxes, int capacity) const { return -1; }

protected:
    Color forwardColor_{1, 1, 1, 1};
};

}  // namespace engine
