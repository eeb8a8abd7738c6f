/*
 * Builds an engine audio source from the stored settings and starts or stops it. Play and Stop do
 * nothing until Initialize has had an object.
 */
#include "ui/sound/SoundSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Tolvern {

void SoundSource::Initialize(engine::GameObject* object, engine::AudioClip* clip) {
    if (!object) return;
    _source = object->AddComponent<engine::AudioSource>();
    _source->playOnAwake = false;
    _source->loop = _loop;
    _source->maxDistance = _maxDistance;
    _source->minDistance = _minDistance;
    _source->volume = _volume;
    _source->clip = clip;
    _source->spatialBlend = _3dSound ? 1.0f : 0.0f;
    _source->rolloffMode = engine::AudioRolloffMode::Logarithmic;
    // The first delayed play waits too: with a delay of 2 and Initialize at 10, calls before 12
    // are dropped, not queued.
    _playDelayTime = engine::Time::time() + _delay;
}

void SoundSource::Play() {
    if (!_source) return;
    if (!_useDelay) {
        _source->Play();
        return;
    }
    const float now = engine::Time::time();
    if (now < _playDelayTime) return;
    _source->Play();
    // Counted from this play, so one at 12.5 opens the next at 14.5.
    _playDelayTime = now + _delay;
}

void SoundSource::Stop() {
    if (_source) _source->Stop();
}

}  // namespace Tolvern
