#pragma once
// A paintable floor for paint tests: a square of `world` units at y = 0 from (0, 0) to
// (world, world) in x and z, its UVs covering the texture once, with a surface material and a
// PaintableRenderer of `textureSize` texels.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "paint/PaintableRenderer.h"

namespace engine::testing {

inline engine::Shader* SurfaceShader() {
    static engine::Shader* s = engine::Shader::Register({"Test/PaintSurface", {}, {}, {}, {}});
    return s;
}

// One quad per sub-mesh, side by side along x, each covering its own half of the UV square when
// there are two.
inline std::shared_ptr<engine::Mesh> FloorMesh(float world, int submeshes = 1) {
    auto m = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> v;
    std::vector<engine::Vector2> uv;
    const float step = world / submeshes;
    for (int s = 0; s < submeshes; ++s) {
        float x0 = step * s, x1 = step * (s + 1);
        v.insert(v.end(), {{x0, 0, 0}, {x1, 0, 0}, {x1, 0, world}, {x0, 0, world}});
        float u0 = x0 / world, u1 = x1 / world;
        uv.insert(uv.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
    }
    m->SetVertices(v);
    m->SetUVs(uv);
    m->SetSubMeshCount(submeshes);
    for (int s = 0; s < submeshes; ++s) {
        int b = 4 * s;
        m->SetTriangles({b, b + 2, b + 1, b, b + 3, b + 2}, s);
    }
    return m;
}

struct PaintSurface {
    engine::GameObject* go;
    engine::MeshRenderer* renderer;
    Tolvern::Paint::PaintableRenderer* paintable;

    explicit PaintSurface(float world = 16.0f, int textureSize = 64, int materials = 1, int layer = 0,
                          std::string name = "Floor") {
        go = engine::GameObject::Create(std::move(name));
        go->SetLayer(layer);
        renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMesh(FloorMesh(world, materials > 1 ? materials : 1));
        std::vector<std::shared_ptr<engine::Material>> mats;
        for (int i = 0; i < materials; ++i) mats.push_back(std::make_shared<engine::Material>(SurfaceShader()));
        renderer->SetSharedMaterials(mats);
        paintable = go->AddComponent<Tolvern::Paint::PaintableRenderer>();
        paintable->TEXTURE_SIZE = textureSize;
    }
    void Ready() {
        paintable->Init();
        paintable->CreateTextures();
    }
};

}  // namespace engine::testing
