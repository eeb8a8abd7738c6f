#pragma once
// The sound bank asset of the run: the SoundHolder with its clips read from
// data/ui/SoundHolder.json (each clip a name and a length in seconds), its master volume, the
// 2D provider's template (its first sources) and the positional sources' template and first
// count. Like the weapons' content, the headless game makes it at every game start
// (RegisterContent), owned by the game-wide state; the test binary starts without it, and
// tests that play the main scene with sounds make it (MakeForThisStart). The bank is enabled
// when made, so its sources appear at the next scene load and stay for the run.
//
// The scene builders hand Current() to the components that make sounds (the guns' templates,
// the player's swimmer, the match end, the level loader, the royal-battle pieces); without a
// bank they stay silent.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Scenes {

class SoundBank {
public:
    static constexpr const char* kFile = "ui/SoundHolder.json";
    static constexpr const char* kProviderTemplate = "Sound.AudioSourceProvider";
    static constexpr const char* kPosSourceTemplate = "Sound.SoundPosSource";

    // With the game's set-up: the sound statics put back at every engine reset.
    static void RegisterStatics();
    // The bank made at every game start (the headless game).
    static void RegisterContent();
    // The bank made now from the bundled file, for this start of the game only.
    static SoundBank* MakeForThisStart();
    // The bank of this start; none before it is made.
    static SoundHolder* Current();

    // Reads the asset text; a field it does not know, or a clip without a name or a length
    // of zero or more, is refused with one error naming it and the rest is read. `source`
    // names the text in those errors.
    SoundBank(const std::string& text, const std::string& source);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    SoundHolder& Holder() { return *_holder; }
    // Registers the two source templates and enables the bank.
    void Enable();

private:
    static inline SoundBank* _current = nullptr;
    std::unique_ptr<SoundHolder> _holder;
    std::vector<std::unique_ptr<engine::AudioClip>> _clips;
    int _providerSources = 4;
    float _spatialBlend = 1, _minDistance = 1, _maxDistance = 500;
    int _rolloff = 0;
};

}  // namespace Tolvern::Scenes
