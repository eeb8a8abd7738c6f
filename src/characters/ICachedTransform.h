#pragma once

namespace engine {
class Transform;
}

namespace Tolvern {

// A component that hands out its object's transform without a lookup.
class ICachedTransform {
public:
    virtual ~ICachedTransform() = default;
    virtual engine::Transform* Transform() = 0;
};

}  // namespace Tolvern
