#include "engine/anim/Animation.h"

#include <algorithm>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SendMessage.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Live players in creation order; each enters in its constructor and leaves in its destructor,
// so an engine reset (which frees every object) empties it.
struct PlayerList {
    std::vector<Animation*> all;
    bool hooked = false;
};
PlayerList players;
}  // namespace

Animation::Animation() { players.all.push_back(this); }

Animation::~Animation() {
    auto& all = players.all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Animation::InstallFrameHook() {
    if (players.hooked) return;
    players.hooked = true;
    FrameLoop::AddPhaseCallback(FramePhase::Animators, [] { Animation::AdvanceAll(); });
}

void Animation::AdvanceAll() {
    auto& all = players.all;
    const float dt = Time::deltaTime();
    const size_t n = all.size();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        Animation* a = all[i];
        if (!a->IsDestroyed() && a->isActiveAndEnabled() && a->playing_ >= 0) a->Advance(dt);
    }
}

void Animation::AddClip(AnimationClip c) {
    int i = Find(c.name);
    if (i >= 0) {
        if (i == playing_) Stop();
        clips_[static_cast<size_t>(i)] = std::move(c);
        return;
    }
    clips_.push_back(std::move(c));
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? &clips_[static_cast<size_t>(i)] : nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) {
        Debug::LogWarning("The AnimationClip '" + std::string(name) +
                              "' could not be played because it was not found.",
                          this);
        return false;
    }
    ++playSerial_;
    playing_ = i;
    cursor_.Start(&clips_[static_cast<size_t>(i)]);
    return true;
}

void Animation::Stop() {
    ++playSerial_;
    playing_ = -1;
    cursor_.Start(nullptr);
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

std::string_view Animation::playingClip() const {
    return playing_ >= 0 ? std::string_view(clips_[static_cast<size_t>(playing_)].name) : std::string_view();
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::Advance(float dt) {
    const uint64_t serial = playSerial_;
    cursor_.Advance(dt, [this, serial](const AnimationEvent& e) {
        std::optional<std::string> arg;
        if (!e.stringParameter.empty()) arg = e.stringParameter;
        GameObject* go = gameObject();
        SceneRuntime::Guarded([go, &e, &arg] { SendMessage(go, e.functionName, arg); });
        return serial == playSerial_ && !IsDestroyed();
    });
    if (serial == playSerial_ && cursor_.finished) {
        playing_ = -1;
        cursor_.Start(nullptr);
    }
}

}  // namespace engine
