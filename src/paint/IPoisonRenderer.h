#pragma once

namespace engine {
class MeshRenderer;
}

namespace Tolvern {

// A surface whose mesh the poison-zone renderer draws over.
class IPoisonRenderer {
public:
    virtual ~IPoisonRenderer() = default;
    virtual engine::MeshRenderer* GetRenderer() = 0;
};

}  // namespace Tolvern
