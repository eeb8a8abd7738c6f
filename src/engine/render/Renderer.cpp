#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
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
            auto copy = std::make_shared<Material>(*m);
            copy->name = m->name + " (Instance)";
            m = std::move(copy);
        }
        instanced_ = true;
    }
    return shared_;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    instanced_ = true;
}

Bounds Renderer::bounds() const {
    if (!mesh_) {
        Vector3 p = localToWorldMatrix().MultiplyPoint3x4(Vector3::zero);
        return Bounds(p, Vector3::zero);
    }
    const Bounds& b = mesh_->bounds();
    Matrix4x4 m = localToWorldMatrix();
    Vector3 c = m.MultiplyPoint3x4(b.center);
    Vector3 e = b.extents;
    // Extents of a transformed box: sum of the absolute axis contributions.
    Vector3 ext(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    return Bounds(c, ext * 2.0f);
}

}  // namespace engine
