/*
 * Moves a floor blob along a parabola while it grows, driven by a normalised time that runs from 0
 * to 1. SetPosition must come before Play, because Play takes its start height from the position
 * stored there. Stop is both the resting state that Init sets up and the end of each jump, and it
 * hands the blob back to its pool.
 */
#include "paint/Splash/FloorSplashAnimator.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Shaders/TLShader.h"
#include "paint/Splash/SplashPool.h"

namespace Tolvern {

void FloorSplashAnimator::Init() {
    _transform = transform();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    _meshFilter = GetComponent<engine::MeshFilter>();
    _meshCount = static_cast<int>(_meshes.size());
    _propertuBlock = engine::MaterialPropertyBlock();
    // Must come last, since Stop uses the transform and renderer cached above.
    Stop();
}

void FloorSplashAnimator::Stop() {
    _isAnimate = false;
    _transform->SetLocalScale(engine::Vector3::zero);
    if (_meshRenderer) _meshRenderer->enabled = false;
    SetEnabled(false);
    Disable();
    // Also reached from Init, so the pool has to accept a blob it already holds.
    if (_pool) _pool->ReturnSplash(this);
}

void FloorSplashAnimator::SetPosition(engine::Vector3 position) {
    _transform->SetPosition(position);
    _currentPos = _transform->position();
}

void FloorSplashAnimator::Play() {
    SetEnabled(true);
    if (_meshCount > 0 && _meshFilter) _meshFilter->SetSharedMesh(_meshes[engine::Random::Range(0, _meshCount)]);
    _transform->SetRotation(engine::Quaternion::Euler(0, engine::Random::Range(-180.0f, 180.0f), 0));
    _transform->SetLocalScale(engine::Vector3::one * _startSize);
    _startHeight = _currentPos.y;
    // The random part only lowers the peak: by default the rise is between 1.42 and 1.6.
    _targetHeight = _startHeight + _maxHeight - engine::Random::Range(0.0f, _heightRandom);
    _targetSize = _maxSize - engine::Random::Range(0.0f, _sizeRandom);
    if (_meshRenderer) _meshRenderer->enabled = true;
    _time = 0;
    _isAnimate = true;
}

void FloorSplashAnimator::Update() {
    if (_init) {
        _init = false;
        Init();
    }
    if (_play) {
        _play = false;
        Play();
    }
    if (!_isAnimate) return;
    // A zero duration ends at once rather than dividing by it.
    _time = _duration > 0 ? std::min(_time + engine::Time::deltaTime() / _duration, 1.0f) : 1.0f;
    // The ease input reaches 1 at 1 / 1.3, about 0.77 of the duration, so the blob is full size
    // before it lands.
    float grow = engine::Mathf::Clamp01(TavrinTween::TTween::OutSine(_time * _scaleSpeed));
    _transform->SetLocalScale(engine::Vector3::one * (_startSize + (_targetSize - _startSize) * grow));
    // Shifting by 1/sqrt(_fallSpeed) makes the curve start exactly at _startHeight and peak at k =
    // 0. With _fallSpeed 10 the peak comes at 0.316 of the duration; at the end k is 0.684, which
    // puts the blob 3.675 rises below its start.
    float k = _time - 1.0f / engine::Mathf::Sqrt(_fallSpeed);
    float y = _startHeight + (1.0f - _fallSpeed * k * k) * (_targetHeight - _startHeight);
    _transform->SetPosition({_currentPos.x, y, _currentPos.z});
    if (_time == 1.0f) Stop();
}

void FloorSplashAnimator::SetColor(Team team) {
    const Pour& c = ColorHolder::RandomizedTeam(team, false).PourSplash;
    if (_meshChanger) _meshChanger->SetColorPropertyBlock(c.Color, c.GlowColor, c.GlowPower);
}

// Writes the block straight to the renderer, without the mesh changer that the team overload uses.
void FloorSplashAnimator::SetColor(engine::Color color, engine::Color glowColor, float glowPower) {
    TLShader::Set(_propertuBlock, color, glowColor, glowPower);
    if (_meshRenderer) _meshRenderer->SetPropertyBlock(_propertuBlock);
}

}  // namespace Tolvern
