/*
 * Scans the sources collected in Awake and returns the first that is not playing. Nothing is
 * reserved, so a caller must start its source before asking again.
 */
#include "ui/sound/AudioSourceProvider.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void AudioSourceProvider::Awake() {
    _audioSources = gameObject()->GetComponents<engine::AudioSource>();
}

engine::AudioSource* AudioSourceProvider::GetAudioSource() {
    for (engine::AudioSource* source : _audioSources)
        if (!source->isPlaying()) return source;
    engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
    _audioSources.push_back(added);
    return added;
}

}  // namespace Tolvern
