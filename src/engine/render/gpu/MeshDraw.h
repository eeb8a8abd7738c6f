#pragma once
// One draw of a sub-mesh into a render texture, past the checks of Graphics::DrawMeshNow.
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Shader;

namespace gpu {

// The sub-mesh exists and is made of triangles, the shader is set, the target is made and not
// empty.
void DrawMesh(RenderTexture& target, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld,
              const Material& material, const MaterialPropertyBlock* block, Shader& shader);

}  // namespace gpu
}  // namespace engine
