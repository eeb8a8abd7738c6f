/*
 * Runs one pooled sound player through its cycle. Init sets the callback and the home parent,
 * PlaySound takes the object into use, and Update or StopSound ends the play. Both endings meet in
 * GiveBack, where `_inUse` lets the callback run once per play. The two muters below keep the
 * setting they found on enable and put it back on disable.
 */
#include "ui/sound/SoundPosSource.h"

#include "core/GameSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void SoundPosSource::Awake() {
    _transform = transform();
    if (!_source) _source = gameObject()->GetComponent<engine::AudioSource>();
}

void SoundPosSource::Init(std::function<void(SoundPosSource*)> onComplete, engine::Transform* defaultParent) {
    _onComplete = std::move(onComplete);
    _defaultParent = defaultParent;
}

void SoundPosSource::PlaySound(engine::Vector3 position, engine::AudioClip* clip, float volume, float pitch,
                               bool loop, engine::Transform* parent) {
    // StopSound disables the component, so a reused source must be enabled again or Update would
    // not run.
    SetEnabled(true);
    _inUse = true;
    if (_source) _source->Stop();
    // With no clip the end time is now, so a one-shot is given back at the next Update.
    _endTime = engine::Time::time() + (clip ? clip->length : 0.0f);  // the pitch is not counted
    if (parent) {
        _transform->SetParent(parent, false);
        _transform->SetLocalPosition({0, 0, 0});
        _hasParent = true;
    } else {
        _hasParent = false;
        _transform->SetPosition(position);
    }
    _loop = loop;
    if (_source) {
        _source->loop = loop;
        _source->clip = clip;
        _source->volume = volume;
        _source->pitch = pitch;
        _source->Play();
    }
    _isPlay = true;
}

void SoundPosSource::Update() {
    // A loop never ends here; it plays until StopSound.
    if (!_isPlay || _loop || engine::Time::time() < _endTime) return;
    _isPlay = false;
    if (_source) _source->Stop();
    GiveBack();
}

void SoundPosSource::StopSound() {
    SetEnabled(false);
    if (_hasParent && _defaultParent) _transform->SetParent(_defaultParent, false);
    _hasParent = false;
    _isPlay = false;
    if (_source) _source->Stop();
    GiveBack();
}

void SoundPosSource::GiveBack() {
    if (!_inUse) return;  // already back in the pool
    // Cleared before the callback, so a callback that starts a new play keeps its mark.
    _inUse = false;
    if (_onComplete) _onComplete(this);
}

void SoundMuter::OnEnable() {
    _lastVolume = GameSettings::Volume();
    GameSettings::SetVolume(0, false);
}

void SoundMuter::OnDisable() {
    GameSettings::SetVolume(_lastVolume, false);
}

void VibrationMuter::OnEnable() {
    _lastState = GameSettings::IsVibrationEnable();
    GameSettings::EnableVibration(false, false);
}

void VibrationMuter::OnDisable() {
    GameSettings::EnableVibration(_lastState, false);
}

}  // namespace Tolvern
