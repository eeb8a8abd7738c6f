#pragma once
// A bullet's burst: plays its flip-book and reports done once its lifetime has run out.
#include "core/Async/Countdowner.h"
#include "paint/Splash/BaseSplash.h"

namespace engine {
class ParticleSystem;
}

namespace Tolvern {

class MeshAnimator;
class MeshChanger;

class BulletSplash : public BaseSplash {
public:
    MeshChanger* _meshChanger = nullptr;
    MeshAnimator* _meshAnimator = nullptr;
    float _lifeTime = 0.5f;

    void SetPosition(engine::Vector3 position) override;
    void SetColor(Team team) override;
    void Play() override;
    float TimeLeft() const { return _time; }

protected:
    void OnEnable() override { _time = _lifeTime; }
    void Update() override;

private:
    float _time = 0;
};

// A death burst left to its particle system; reports done when its lifetime has elapsed.
class DeathParticle : public BaseSplash {
public:
    engine::ParticleSystem* _colorParticle = nullptr;
    float _lifeTime = 1.0f;

    void SetPosition(engine::Vector3 position) override;
    void SetColor(Team team) override;
    void SetColor(engine::Color color);

protected:
    void OnEnable() override;
    void Update() override;

private:
    Common::Countdowner lifeTimer{0};
};

}  // namespace Tolvern
