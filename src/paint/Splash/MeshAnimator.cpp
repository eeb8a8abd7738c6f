/*
 * Plays a list of meshes as a flip-book by mapping elapsed time to a frame index. Play resets the
 * state and enables the component, Update advances it through Animate, and Done either restarts a
 * loop or calls Stop. Stop hides the mesh and gives the splash back in two ways, through the stack
 * pool if one is set and through the done event, so the same class serves both kinds of pool.
 */
#include "paint/Splash/MeshAnimator.h"

#include <algorithm>

#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Shaders/TLShader.h"
#include "paint/Splash/SplashPool.h"

namespace Tolvern {

void MeshAnimator::Init() {
    if (_isIntialized) return;
    _transform = transform();
    _meshFilter = GetComponent<engine::MeshFilter>();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    if (_hasParticle && _particle) _particleRenderer = _particle->renderer();
    if (!_isLocalTransform) _transform->SetRotation(engine::Quaternion::Euler(_defaultRotation));
    _isIntialized = true;
    if (!_loop) SetEnabled(false);
}

MeshAnimator* MeshAnimator::Play(bool) {
    // Has to run before SetEnabled(true): the first Init disables an animator that does not loop,
    // which would otherwise cancel this play.
    Init();
    SetEnabled(true);
    if (_enableRandomRotation) {
        // Starting from the default keeps the axes that are not randomised at their template
        // angles.
        engine::Vector3 e = _defaultRotation;
        switch (_rotationType) {
            case RandomRotationType::XYZ:
                e.x = engine::Random::Range(-180.0f, 180.0f);
                e.y = engine::Random::Range(-180.0f, 180.0f);
                e.z = engine::Random::Range(-180.0f, 180.0f);
                break;
            case RandomRotationType::X: e.x = engine::Random::Range(-180.0f, 180.0f); break;
            case RandomRotationType::Y: e.y = engine::Random::Range(-180.0f, 180.0f); break;
            case RandomRotationType::Z: e.z = engine::Random::Range(-180.0f, 180.0f); break;
            default: throw engine::ArgumentOutOfRangeException("_rotationType");
        }
        engine::Quaternion q = engine::Quaternion::Euler(e);
        if (_isLocalTransform) _transform->SetLocalRotation(q);
        else _transform->SetRotation(q);
    }
    if (_meshRenderer) _meshRenderer->enabled = true;
    _previousFrame = 0;
    _currentFrame = 0;
    ShowFrame(0);
    _time = 0;
    if (_particle) _particle->Play();
    _isPlay = true;
    // Read again on each play, so a changed frame list takes effect at the next Play.
    _meshCount = _framedMesh.Count();
    // A template without frames or time has nothing to show: it is done at once, and returns to
    // its pool instead of looping on nothing or dividing by a zero duration.
    if (_meshCount == 0 || !(_duration > 0)) Stop();
    return this;
}

void MeshAnimator::ShowFrame(int frame) {
    if (frame < 0 || frame >= _framedMesh.Count() || !_meshFilter) return;
    _meshFilter->SetSharedMesh(_framedMesh.GetMesh(frame));
}

void MeshAnimator::Update() {
    if (_play) {
        _play = false;
        Play();
    }
    if (_isPlay) Animate();
}

void MeshAnimator::Animate() {
    _time = std::min(_time + engine::Time::deltaTime(), _duration);
    // Ends before the index is computed, because at full time it would equal _meshCount, one past
    // the last frame. The min above makes the equality exact.
    if (_time == _duration) {
        Done();
        return;
    }
    float p = _time;
    // The eases work on 0 to 1, so time is normalised and then scaled back to seconds. With 8
    // frames over 0.4 s, at 0.1 s OutQuad(0.25) is 0.4375, giving 0.175 s and frame 3, where
    // linear time shows frame 2.
    if (_speedEase == Ease::InFaster) p = TavrinTween::TTween::OutQuad(_time / _duration) * _duration;
    else if (_speedEase == Ease::OutFaster) p = TavrinTween::TTween::InSine(_time / _duration) * _duration;
    _currentFrame = static_cast<int>(p / _duration * static_cast<float>(_meshCount));
    if (_currentFrame != _previousFrame) {
        _previousFrame = _currentFrame;
        ShowFrame(_currentFrame);
    }
}

void MeshAnimator::Done() {
    // A loop drops any time left over and does not raise the done event.
    if (_loop) {
        _previousFrame = _currentFrame = 0;
        _time = 0;
        ShowFrame(0);
        return;
    }
    Stop();
}

// The splash's own state is cleared before the pool and the listeners hear of it, so a listener
// that plays it again at once is not undone here.
void MeshAnimator::Stop() {
    SetEnabled(false);
    _isPlay = false;
    if (_meshRenderer) _meshRenderer->enabled = false;
    if (_pool) _pool->ReturnSplash(this);
    Disable();
}

void MeshAnimator::SetColor(Team team) {
    const Pour& c = ColorHolder::RandomizedTeam(team, false).PourSplash;
    SetColor(c.Color, c.GlowColor, c.GlowPower);
}

void MeshAnimator::SetColor(engine::Color color, engine::Color glowColor, float glowPower) {
    if (_meshChanger) _meshChanger->SetColorPropertyBlock(color, glowColor, glowPower);
    // The particle renderer is cached by Init; until then only the mesh takes the colour.
    if (_hasParticle && _particleRenderer)
        if (auto m = _particleRenderer->material()) TLShader::Set(*m, color, glowColor, glowPower);
}

// Uses transform() rather than the cached pointer, so placing works before Init too.
void MeshAnimator::SetPosition(engine::Vector3 position) { transform()->SetPosition(position); }

MeshAnimator* MeshAnimator::SetRotation(engine::Quaternion rotation) {
    transform()->SetRotation(rotation);
    return this;
}

MeshAnimator* MeshAnimator::SetScale(engine::Vector3 scale) {
    transform()->SetLocalScale(scale);
    return this;
}

}  // namespace Tolvern
