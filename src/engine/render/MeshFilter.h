#pragma once
// The mesh of a game object, drawn by the MeshRenderer beside it. A renderer whose object has a
// filter draws the filter's mesh; a renderer without one keeps the mesh set on it directly
// (Renderer::SetSharedMesh), which tools and older templates use.
//
// `mesh()` makes the filter's own copy of a shared mesh the first time it is read ("<name>
// Instance"), as materials do; `sharedMesh()` never copies. Replacing the shared mesh drops the
// copy.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

class MeshFilter final : public Component {
public:
    MeshFilter();
    ~MeshFilter() override;

    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = false;
    }
    // This filter's own mesh: a copy of the shared one made on first access (an empty new mesh
    // when there is none).
    std::shared_ptr<Mesh> mesh();
    // Assigns a mesh as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = true;
    }

private:
    friend class Renderer;
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
    Renderer* renderer_ = nullptr;  // the sibling renderer that draws this mesh
};

}  // namespace engine
