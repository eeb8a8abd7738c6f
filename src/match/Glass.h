#pragma once
// A tower's glass shards. At rest every shard is hidden and held in place (a kinematic body
// without gravity at its remembered local pose); when the tower blows they are shown, let go
// and thrown out from a point with a spin. Shards thrown by a blow-up stay where they fall;
// the `_destroy` trigger instead breaks the glass for `_brokeDuration` seconds and then puts
// every shard back.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tolvern {

class GlassPart : public engine::Behaviour {
public:
    // Caches the body, renderer and transform, hides and holds the shard and remembers its pose.
    void Init();
    // Shows and lets go of the shard, spins it and pushes it away from `position` (world).
    void ForcePart(float force, engine::Vector3 position, float radius);
    // Hidden, held, still, back at its remembered pose.
    void ToDefault();

    engine::Rigidbody* Body() const { return _rigidbody; }

private:
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Renderer* _renderer = nullptr;
    engine::Vector3 _defaultPosition;
    engine::Quaternion _defaultRotation;
    engine::Transform* _transform = nullptr;
};

class BrokenGlass : public engine::Behaviour {
public:
    // --- template values
    std::vector<GlassPart*> _parts;
    float _destroyForce = 20;
    engine::Vector3 _destroyPosition{0, 0, 0};  // in this component's local space
    float _destroyRadius = 10;
    float _brokeDuration = 5;
    bool _destroy = false;  // trigger: break the glass for _brokeDuration seconds

    void Init();
    // Throws every shard; the glass does not count as broken, so they stay thrown.
    void DestroyGlass();
    void ToDefault();
    bool IsBroken() const { return _isBroken; }

protected:
    void Update() override;

private:
    int _lenght = 0;
    float _brokeTime = 0;
    bool _isBroken = false;
};

}  // namespace Tolvern
