#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Tolvern {

// Gives every skinned skin under its object the bones of one reference renderer, so all
// body and head skins of a model deform with one skeleton.
class BonesAttacher : public engine::Behaviour {
public:
    engine::SkinnedMeshRenderer* _bones = nullptr;
    void Awake() override;
};

}  // namespace Tolvern
