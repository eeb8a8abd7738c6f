#pragma once
// Mesh-drawing renderer kinds. A skinned renderer keeps its bones and blend-shape weights as
// state only: the software GPU draws its mesh in the bind pose.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
};

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}

    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

    float GetBlendShapeWeight(int index) const {
        return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
    }
    void SetBlendShapeWeight(int index, float weight) {
        if (index < 0) return;
        if (index >= static_cast<int>(weights_.size())) weights_.resize(index + 1, 0.0f);
        weights_[index] = weight;
    }

private:
    std::vector<float> weights_;
};

}  // namespace engine
