#pragma once
// The SDK's persistent scene object "MonoAT", made before the first request is queued. It drives
// the network layer's delayed re-post (a reply that named no queued request) from the frame loop.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

class MonoAT : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
};
