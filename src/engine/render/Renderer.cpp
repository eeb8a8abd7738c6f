/*
 * Keeps the lists of live and watched renderers and answers what each one draws, where, with which
 * materials and whether it was seen. Construction and destruction maintain the lists and the
 * two-way link to a mesh filter. Visibility is cached under the number of the render pass it
 * belongs to, and materials are copied on first private access.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Built on first call, so a renderer created during static initialisation still finds the list
// ready.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
// The render phase decides these only; a renderer is here while its watcher count is above 0.
std::vector<Renderer*>& Watched() {
    static std::vector<Renderer*> watched;
    return watched;
}
}  // namespace

const std::vector<Renderer*>& Renderer::WatchedRenderers() { return Watched(); }

void Renderer::AddVisibilityWatcher() {
    // Only the step from 0 to 1 adds the renderer, so several watchers still give one entry; the
    // last removal takes it out.
    if (visibilityWatchers_++ == 0) Watched().push_back(this);
}

void Renderer::RemoveVisibilityWatcher() {
    if (visibilityWatchers_ == 0) return;
    if (--visibilityWatchers_ == 0) std::erase(Watched(), this);
}

// Starting at the current pass number makes the initial false count as the answer for that pass,
// so no camera is asked until the next one.
Renderer::Renderer(RendererKind kind) : kind_(kind), visiblePass_(Camera::RenderPasses()) {
    Registry().push_back(this);
    if (kind_ != RendererKind::Mesh) return;
    if (GameObject* go = gameObject())
        for (size_t i = 0; i < go->componentCount(); ++i)
            if (auto* f = dynamic_cast<MeshFilter*>(go->componentAt(i))) {
                // Only the first filter on the object is considered. If another renderer has
                // already claimed it, this one stays unlinked and draws its own mesh.
                if (!f->renderer_) {
                    f->renderer_ = this;
                    filter_ = f;
                }
                break;
            }
}

const std::shared_ptr<Mesh>& Renderer::activeMesh() const {
    // A destroyed filter may linger in memory until the engine frees it; it no longer counts.
    return filter_ && !filter_->IsDestroyed() ? filter_->mesh_ : mesh_;
}

MeshFilter* Renderer::meshFilter() const { return filter_ && !filter_->IsDestroyed() ? filter_ : nullptr; }

Renderer::~Renderer() {
    if (filter_ && filter_->renderer_ == this) filter_->renderer_ = nullptr;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // A watcher may still be counted at this point, and its entry would otherwise dangle.
    if (visibilityWatchers_ > 0) std::erase(Watched(), this);
}

const std::vector<Renderer*>& Renderer::AllRenderers() { return Registry(); }

int Renderer::effectiveLayer() const { return gameObject() ? gameObject()->layer() : layer; }

bool Renderer::isDrawable() const {
    return enabled && !IsDestroyed() && (!gameObject() || gameObject()->activeInHierarchy());
}

bool Renderer::isVisible() const {
    // With the cache at pass 6 and the count at 7, the cameras are asked once and the answer is
    // stored; further reads during pass 7 return it.
    if (visiblePass_ != Camera::RenderPasses()) {
        visible_ = Camera::SeenAtLastRender(*this);
        visiblePass_ = Camera::RenderPasses();
    }
    return visible_;
}

void Renderer::SetVisibleFromLastRender(bool v) {
    visible_ = v;
    // The stamp stops isVisible from deciding again. It holds only while the pass count stays put,
    // so a call made before the count rises is soon outdated.
    visiblePass_ = Camera::RenderPasses();
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    if (Transform* t = transform()) return t->localToWorldMatrix();
    return localToWorld_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Only slot 0 changes, but clearing instanced_ makes the next materials() call copy all
    // non-null slots.
    if (shared_.empty()) shared_.resize(1);
    shared_[0] = std::move(m);
    instanced_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    instanced_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        for (auto& m : shared_) {
            if (!m) continue;
            // The copy takes the slot in shared_, so sharedMaterials() returns it from now on. Two
            // slots holding the same material get separate copies; null slots stay null.
            auto copy = std::make_shared<Material>(*m);
            copy->name = m->name + " (Instance)";
            ++instancesMade_;
            m = std::move(copy);
        }
        instanced_ = true;
    }
    return shared_;
}

std::shared_ptr<Material> Renderer::material() {
    // Asking for the first material makes copies for all the slots, not just this one.
    const auto& all = materials();
    return all.empty() ? nullptr : all[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    instanced_ = true;
}

Bounds Renderer::bounds() const {
    const std::shared_ptr<Mesh>& mesh = activeMesh();
    // Without a mesh the box has no size and sits at the renderer's world position.
    if (!mesh) {
        Vector3 p = localToWorldMatrix().MultiplyPoint3x4(Vector3::zero);
        return Bounds(p, Vector3::zero);
    }
    const Bounds& b = mesh->bounds();
    Matrix4x4 m = localToWorldMatrix();
    Vector3 c = m.MultiplyPoint3x4(b.center);
    // Absolute values stop rotated axes from cancelling out: extents (2, 1, 0) turned 90 degrees
    // about z become (1, 2, 0). They are half sizes, hence the doubling at the end.
    Vector3 e = b.extents;
    // Extents of a transformed box: sum of the absolute axis contributions.
    Vector3 ext(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    return Bounds(c, ext * 2.0f);
}

}  // namespace engine
