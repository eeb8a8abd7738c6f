#pragma once
// A floor blob: one of its meshes, turned to a random yaw, jumps up and falls back while it
// grows, then disappears and goes back to its stack pool.
#include <memory>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "paint/Splash/BaseSplash.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class FloorSplashPool;
class MeshChanger;

class FloorSplashAnimator : public BaseSplash {
public:
    // --- template values
    std::vector<std::shared_ptr<engine::Mesh>> _meshes;
    float _duration = 0.6f;
    float _maxHeight = 1.6f;
    float _fallSpeed = 10;
    float _heightRandom = 0.18f;
    float _maxSize = 1.5f;
    float _startSize = 0.3f;
    float _scaleSpeed = 1.3f;
    float _sizeRandom = 0.5f;
    MeshChanger* _meshChanger = nullptr;
    bool _init = false;  // editor switches
    bool _play = false;

    // Caches its parts and stops (scale zero, hidden, back to its pool).
    void Init();
    void SetPosition(engine::Vector3 position) override;
    void SetColor(Team team) override;
    void SetColor(const Pour& colors) override { SetColor(colors.Color, colors.GlowColor, colors.GlowPower); }
    void SetColor(engine::Color color, engine::Color glowColor, float glowPower);
    void Play() override;
    void SetPool(FloorSplashPool* pool) { _pool = pool; }

    bool IsAnimating() const { return _isAnimate; }
    float TargetHeight() const { return _targetHeight; }
    float StartHeight() const { return _startHeight; }

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    void Stop();

    engine::Transform* _transform = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    engine::MeshFilter* _meshFilter = nullptr;
    FloorSplashPool* _pool = nullptr;
    engine::MaterialPropertyBlock _propertuBlock;
    int _meshCount = 0;
    float _startHeight = 0;
    float _targetHeight = 0;
    float _targetSize = 0;
    bool _isAnimate = false;
    engine::Vector3 _currentPos;
    float _time = 0;
};

}  // namespace Tolvern
