#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // A source without a clip is silent, as on a device; nothing is recorded.
    if (!clip) return;
    isPlaying_ = true;
    float rate = std::fabs(pitch) > 0.0001f ? std::fabs(pitch) : 0.0001f;
    endTime_ = Time::unscaledTimeAsDouble() + clip->length / rate;
    plays_.push_back({clip, volume, pitch, loop, false});
}

bool AudioSource::isPlaying() const {
    if (!isPlaying_) return false;
    return loop || Time::unscaledTimeAsDouble() < endTime_;
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    plays_.push_back({oneShotClip, volume * volumeScale, pitch, false, true});
}

}  // namespace engine
