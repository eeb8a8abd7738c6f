#pragma once
#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/AnimatedData.h"

namespace Tolvern {

// One running animation of the runner.
class AnimationStruct {
public:
    AnimationStruct(::Tolvern::AnimatedData* data, float speed) : AnimatedData(data), Speed(speed) {}

    ::Tolvern::AnimatedData* AnimatedData;
    float Time = 0;  // normalised, never wrapped
    float Speed;     // time units per second
    bool IsLoop = false;
    engine::Event<> OnFinish;
};

// The frame-driven runner of the menu animations: every frame each entry's time grows by
// frame time x speed and its data is posed; a non-looping entry that reached 1 finishes.
class WaitCustom : public engine::Behaviour {
public:
    // The last runner created.
    static WaitCustom* Instance;

    // Null data: nothing. A running data restarts at 0 with the new speed, keeping its loop flag
    // and finish callbacks.
    WaitCustom* Play(AnimatedData* data, float speed);
    // Adds a finish callback to the running entry of the data (nothing when it is not running).
    template <class F>
    WaitCustom* OnFinish(AnimatedData* data, F&& callback) {
        if (AnimationStruct* entry = Find(data)) entry->OnFinish.Add(std::forward<F>(callback));
        return this;
    }
    WaitCustom* SetLoop(AnimatedData* data);
    // The running entry ends at the next update.
    void Stop(AnimatedData* data);
    void Stop(int index);
    // Takes the data's entry out without finishing it (its owner is going away).
    void Remove(AnimatedData* data);
    // List position of the data's entry, or -1.
    int IsAnimationPlayed(AnimatedData* data) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    AnimationStruct* Find(AnimatedData* data) const;
    static void StopEntry(AnimationStruct& entry);

    std::vector<std::unique_ptr<AnimationStruct>> _animationStructList;
    AnimationStruct* _actualStructInLoop = nullptr;
};

}  // namespace Tolvern
