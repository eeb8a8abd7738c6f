#pragma once
// A flip-book splash: a sequence of meshes shown one after another over its duration, with an
// optional particle effect played beside it. Colours go through the mesh changer's property
// block, so every splash shares one material.
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "paint/Splash/BaseSplash.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class MeshChanger;
class SplashPool;

// The frames of a flip-book.
struct FramedMesh {
    std::vector<std::shared_ptr<engine::Mesh>> _meshes;
    std::shared_ptr<engine::Mesh> GetMesh(int index) const { return _meshes[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(_meshes.size()); }
};

enum class RandomRotationType { XYZ = 0, X = 1, Y = 2, Z = 3 };

class MeshAnimator : public BaseSplash {
public:
    enum class Ease { Linear = 0, InFaster = 1, OutFaster = 2 };

    // --- template values
    FramedMesh _framedMesh;
    MeshChanger* _meshChanger = nullptr;
    float _duration = 0.4f;
    bool _loop = false;
    engine::Vector3 _defaultRotation{0, 0, 0};  // Euler degrees
    bool _enableRandomRotation = false;
    RandomRotationType _rotationType = RandomRotationType::XYZ;
    Ease _speedEase = Ease::Linear;
    bool _hasParticle = false;
    engine::ParticleSystem* _particle = nullptr;
    bool _isLocalTransform = false;
    bool _play = false;  // editor switch: play on the next frame

    // Caches its parts and sets the default rotation; only the first call does anything.
    void Init();
    void Play() override { Play(false); }
    MeshAnimator* Play(bool unused);
    void Stop();
    void SetColor(Team team) override;
    void SetColor(engine::Color color, engine::Color glowColor, float glowPower);
    void SetPosition(engine::Vector3 position) override;
    MeshAnimator* SetRotation(engine::Quaternion rotation);
    MeshAnimator* SetScale(engine::Vector3 scale);
    void SetPool(SplashPool* pool) { _pool = pool; }

    bool IsPlaying() const { return _isPlay; }
    int CurrentFrame() const { return _previousFrame; }
    float Time() const { return _time; }

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    void Animate();
    void ShowFrame(int frame);
    void Done();

    int _currentFrame = 0;
    engine::Transform* _transform = nullptr;
    engine::MeshFilter* _meshFilter = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    SplashPool* _pool = nullptr;
    int _previousFrame = 0;
    float _time = 0;
    bool _isPlay = false;
    int _meshCount = 0;
    engine::Renderer* _particleRenderer = nullptr;
    bool _isIntialized = false;
};

}  // namespace Tolvern
