/*
 * Links the filter to a mesh renderer on its object at construction, unlinks it at destruction,
 * and gives it an own copy of the shared mesh on first access.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

MeshFilter::MeshFilter() {
    // Components can be added in either order; whichever comes second links the pair.
    if (GameObject* go = gameObject())
        for (size_t i = 0; i < go->componentCount(); ++i)
            if (auto* r = dynamic_cast<Renderer*>(go->componentAt(i)); r && r->kind() == RendererKind::Mesh) {
                // A renderer that already has a filter keeps it, and the search still ends there,
                // leaving this filter unlinked.
                if (!r->filter_) {
                    r->filter_ = this;
                    renderer_ = r;
                }
                break;
            }
}

MeshFilter::~MeshFilter() {
    if (renderer_ && renderer_->filter_ == this) renderer_->filter_ = nullptr;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!owned_) {
        auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        if (mesh_) copy->name = mesh_->name + " Instance";
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_;
}

}  // namespace engine
