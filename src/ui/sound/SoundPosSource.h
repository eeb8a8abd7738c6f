#pragma once
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Tolvern {

// A pooled positional source: plays at a point or attached to a moving object, and goes back
// to its pool when a one-shot's clip has run (in game time) or when it is stopped. It goes
// back once per play: a stop after the clip ended, or a second stop, returns nothing again.
class SoundPosSource : public engine::Behaviour {
public:
    void Init(std::function<void(SoundPosSource*)> onComplete, engine::Transform* defaultParent);
    void PlaySound(engine::Vector3 position, engine::AudioClip* clip, float volume, float pitch, bool loop,
                   engine::Transform* parent = nullptr);
    void StopSound();

    bool IsPlay() const { return _isPlay; }
    // Out of the pool: handed to a play and not yet given back.
    bool InUse() const { return _inUse; }
    engine::AudioSource* Source() const { return _source; }

    engine::AudioSource* _source = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Transform* _defaultParent = nullptr;
    float _endTime = 0;
    bool _isPlay = false;
    bool _loop = false;
    bool _hasParent = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void GiveBack();
    std::function<void(SoundPosSource*)> _onComplete;
    bool _inUse = false;
};

// Mutes the game while its object is enabled, without saving; restores the volume it found.
class SoundMuter : public engine::Behaviour {
public:
    float _lastVolume = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The same for vibration.
class VibrationMuter : public engine::Behaviour {
public:
    bool _lastState = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
