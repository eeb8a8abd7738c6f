#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/sound/IAudioSourceProvider.h"

namespace Tolvern {

// The 2D sources on its own object; grows by one source whenever all of them are busy.
class AudioSourceProvider : public engine::Behaviour, public IAudioSourceProvider {
public:
    engine::AudioSource* GetAudioSource() override;
    const std::vector<engine::AudioSource*>& AudioSources() const { return _audioSources; }

protected:
    void Awake() override;

private:
    std::vector<engine::AudioSource*> _audioSources;
};

}  // namespace Tolvern
