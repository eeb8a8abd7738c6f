#pragma once
// What the GPU draws: a mesh with its materials, world pose and per-renderer values.
//
// Material rules: `sharedMaterial(s)` are shared by every renderer that uses them; the first
// call to `material()`/`materials()` replaces the shared ones by copies named "<name> (Instance)"
// owned by this renderer, leaving the other users alone.
//
// On a game object the world matrix and the layer come from the object; a renderer made on its
// own (tests, tools) keeps the ones set on it. Every live renderer is listed for the cameras.
//
// Geometry: a mesh renderer whose object has a MeshFilter draws the filter's mesh; otherwise it
// draws the mesh set on it with SetSharedMesh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RendererKind { Mesh, SkinnedMesh, Line, Trail, Particle };

class MeshFilter;

class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind = RendererKind::Mesh);
    ~Renderer() override;

    RendererKind kind() const { return kind_; }
    bool enabled = true;
    int layer = 0;  // used only when the renderer has no game object
    int effectiveLayer() const;
    // Enabled, and its object (if any) active in the hierarchy.
    bool isDrawable() const;
    // Every renderer alive, in creation order.
    static const std::vector<Renderer*>& AllRenderers();

    // Materials.
    std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> material();
    const std::vector<std::shared_ptr<Material>>& materials();
    // Assigning instances back makes them this renderer's own.
    void SetMaterials(std::vector<std::shared_ptr<Material>> m);
    int materialCount() const { return static_cast<int>(shared_.size()); }
    // Material copies made by `material()`/`materials()` over the run (a statistic for budgets).
    static uint64_t MaterialInstancesMade() { return instancesMade_; }

    // Property block laid over every material of this renderer.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock* propertyBlockForDrawing() const { return block_.isEmpty() ? nullptr : &block_; }

    // Geometry.
    const Mesh* mesh() const { return activeMesh().get(); }
    std::shared_ptr<Mesh> sharedMesh() const { return activeMesh(); }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    const Mesh* meshForDrawing() const { return activeMesh().get(); }
    // The sibling filter whose mesh this renderer draws, if any.
    MeshFilter* meshFilter() const;
    virtual Matrix4x4 localToWorldMatrix() const;
    void SetLocalToWorldMatrix(const Matrix4x4& m) { localToWorld_ = m; }
    // World-space box of the mesh's local bounds.
    Bounds bounds() const;

    // True when the bounds met an enabled camera's view at the last render phase (false before
    // any). A renderer a game rule reads every frame is watched (AddVisibilityWatcher): the
    // render phase decides it from the poses of that moment. Any other is decided at its first
    // read after a render phase, from its state at that read against the cameras' views of that
    // phase, and keeps the answer until the next phase; a renderer made since the last phase is
    // not visible until the next.
    bool isVisible() const;
    void AddVisibilityWatcher();
    void RemoveVisibilityWatcher();
    bool visibilityWatched() const { return visibilityWatchers_ > 0; }
    // The watched renderers alive, in the order they were first watched.
    static const std::vector<Renderer*>& WatchedRenderers();
    // The render phase's answer for this renderer.
    void SetVisibleFromLastRender(bool v);

private:
    friend class MeshFilter;
    const std::shared_ptr<Mesh>& activeMesh() const;

    RendererKind kind_;
    std::vector<std::shared_ptr<Material>> shared_;
    bool instanced_ = false;
    static inline uint64_t instancesMade_ = 0;
    MaterialPropertyBlock block_;
    std::shared_ptr<Mesh> mesh_;
    MeshFilter* filter_ = nullptr;
    Matrix4x4 localToWorld_ = Matrix4x4::identity;
    mutable bool visible_ = false;
    mutable uint64_t visiblePass_ = 0;  // the render phase visible_ answers for
    int visibilityWatchers_ = 0;
};

}  // namespace engine
