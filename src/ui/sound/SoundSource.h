#pragma once

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Tolvern {

// Settings of a self-made source: Initialize adds an engine source with them to an object;
// with a delay, plays are at most one per `_delay` seconds of game time.
class SoundSource {
public:
    float _maxDistance = 500;
    float _minDistance = 2;
    float _volume = 1;
    bool _3dSound = true;
    bool _loop = false;
    bool _randomizePitch = false;  // not read
    float _pitchRandom = 0;        // not read
    engine::AudioClip* _clip = nullptr;  // not read: Initialize takes the clip
    bool _useDelay = false;
    float _delay = 0;
    float _playDelayTime = 0;  // game time from which a delayed play may sound
    engine::AudioSource* _source = nullptr;

    void Initialize(engine::GameObject* object, engine::AudioClip* clip);
    void Play();
    void Stop();
};

}  // namespace Tolvern
