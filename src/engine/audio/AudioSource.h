#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// A sound emitter on an object. Headless: nothing is heard; a play is recorded (clip, volume,
// pitch, loop at that moment) so callers can be checked. A non-looping play ends once its clip's
// length (over the pitch) has passed in unscaled time; a looping one plays until stopped.
class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;
    float volume = 1;  // 0..1, clamped when set through SetVolume
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;  // 0: heard everywhere alike, 1: at the source's position
    // Plays its clip when its object first wakes (the source's Awake); nothing without a clip.
    bool playOnAwake = true;
    // How loudness falls with the listener's distance (kept for the record: nothing is heard).
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    struct PlayRecord {
        const AudioClip* clip;
        float volume;
        float pitch;
        bool loop;
        bool oneShot;
    };

    void Play();
    void Stop() { isPlaying_ = false; }
    void Pause() { isPlaying_ = false; }
    // Plays the clip once over whatever this source is playing; volumeScale scales `volume`.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1);
    void SetVolume(float v) { volume = v < 0 ? 0 : (v > 1 ? 1 : v); }

    bool isPlaying() const;
    // Every play of this source since it was made, oldest first.
    std::size_t PlayCount() const { return plays_.size(); }
    const PlayRecord& LastPlay() const { return plays_.back(); }

protected:
    void Awake() override;

private:
    bool isPlaying_ = false;
    double endTime_ = 0;
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
