#pragma once
// The legacy animation player: named clips on one object, one playing at a time.
//
// Clips are data (engine/anim/AnimationClip.h): `AddClip` copies one in under its name.
// `Play(name)` starts that clip from its beginning (a clip already playing restarts) and
// answers false, logging "The AnimationClip '<name>' could not be played because it was not
// found.", when the object has no such clip. `Play()` plays `clip`, the default clip's name.
// `Stop()` ends playback at once (no event fires).
//
// In the animators phase (9) every enabled player on an active object moves its clip on by the
// scaled frame time and fires the clip's events on its own object through named messages
// (`SendMessage`, so a handler is any component of the object registered under the event's
// name). A clip that does not loop stops at its end: `isPlaying` turns false in the frame that
// reaches the length, after that frame's events. A handler that plays another clip ends the
// old clip's events for that frame. Disabling the player or deactivating its object pauses
// the clip where it is; `playAutomatically` plays the default clip at each enable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    bool Play();
    bool Play(std::string_view name);
    void Stop();
    // Stops the named clip only when it is the one playing.
    void Stop(std::string_view name);

    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // The playing clip's name, empty when none plays.
    std::string_view playingClip() const;
    // Seconds into the playing clip (0 when none plays).
    float time() const { return playing_ >= 0 ? static_cast<float>(cursor_.time) : 0.0f; }

    std::string clip;               // the default clip's name
    bool playAutomatically = false; // play the default clip at each enable

    static void AdvanceAll();
    static void InstallFrameHook();

protected:
    void OnEnable() override;

private:
    void Advance(float dt);
    int Find(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    uint64_t playSerial_ = 0;  // bumped by every Play/Stop: a handler's switch ends the old events
    ClipCursor cursor_;
};

}  // namespace engine
