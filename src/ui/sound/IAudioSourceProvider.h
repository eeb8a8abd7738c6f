#pragma once

namespace engine {
class AudioSource;
}

namespace Tolvern {

// Hands out a non-positional source that is free to play.
class IAudioSourceProvider {
public:
    virtual ~IAudioSourceProvider() = default;
    virtual engine::AudioSource* GetAudioSource() = 0;
};

}  // namespace Tolvern
