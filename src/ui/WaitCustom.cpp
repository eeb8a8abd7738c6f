/*
 * Advances a list of animations once a frame, poses their data at the new time and drops the
 * finished ones. Play, SetLoop and Stop only edit the entry found by its data pointer; posing,
 * finish callbacks and the removal of finished entries happen in Update. Poses and callbacks may
 * call back into the runner during that walk, and _actualStructInLoop, set only while it lasts,
 * tells Remove so.
 */
#include "ui/WaitCustom.h"

#include "engine/time/Time.h"

namespace Tolvern {

WaitCustom* WaitCustom::Instance = nullptr;

void WaitCustom::Awake() {
    Instance = this;
    _animationStructList.clear();
}

void WaitCustom::OnDestroy() {
    // A newer runner may have taken the slot in its Awake; destroying an older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

AnimationStruct* WaitCustom::Find(AnimatedData* data) const {
    if (!data) return nullptr;
    for (const auto& entry : _animationStructList)
        if (entry->AnimatedData == data) return entry.get();
    return nullptr;
}

WaitCustom* WaitCustom::Play(AnimatedData* data, float speed) {
    if (!data) return this;
    if (AnimationStruct* entry = Find(data)) {
        entry->Time = 0;
        entry->Speed = speed;
    } else {
        _animationStructList.push_back(std::make_unique<AnimationStruct>(data, speed));
    }
    return this;
}

WaitCustom* WaitCustom::SetLoop(AnimatedData* data) {
    if (AnimationStruct* entry = Find(data)) entry->IsLoop = true;
    return this;
}

void WaitCustom::StopEntry(AnimationStruct& entry) {
    entry.IsLoop = false;
    // The next update still adds its step before finishing: with speed 1 and a 0.25 s frame the
    // data is posed at 1.25.
    entry.Time = 1;
}

void WaitCustom::Stop(AnimatedData* data) {
    if (AnimationStruct* entry = Find(data)) StopEntry(*entry);
}

void WaitCustom::Stop(int index) {
    if (index >= 0 && index < static_cast<int>(_animationStructList.size()))
        StopEntry(*_animationStructList[index]);
}

void WaitCustom::Remove(AnimatedData* data) {
    const int index = IsAnimationPlayed(data);
    if (index < 0) return;
    if (_actualStructInLoop) {
        // The list is being walked: the update drops the emptied entry when it reaches it.
        _animationStructList[index]->AnimatedData = nullptr;
        return;
    }
    _animationStructList.erase(_animationStructList.begin() + index);
}

int WaitCustom::IsAnimationPlayed(AnimatedData* data) const {
    // Entries emptied by Remove hold null, so a null search could otherwise match one of them.
    if (!data) return -1;
    for (size_t i = 0; i < _animationStructList.size(); i++)
        if (_animationStructList[i]->AnimatedData == data) return static_cast<int>(i);
    return -1;
}

void WaitCustom::Update() {
    const float dt = engine::Time::deltaTime();
    // The size is read anew each round, so an entry appended during the walk is advanced in this
    // same frame.
    for (int i = 0; i < static_cast<int>(_animationStructList.size()); i++) {
        // Entries are only appended while the list is walked (Play from a pose or a callback;
        // Remove empties an entry instead), so position i keeps its entry until it is removed here.
        _actualStructInLoop = _animationStructList[i].get();
        if (!_actualStructInLoop->AnimatedData) {
            _animationStructList.erase(_animationStructList.begin() + i);
            // The next entry has moved into position i; stepping back keeps it from missing this
            // frame.
            i--;
            continue;
        }
        _actualStructInLoop->Time += dt * _actualStructInLoop->Speed;
        _actualStructInLoop->AnimatedData->Evaluate(_actualStructInLoop->Time);
        // Evaluate may have removed its own data; the entry then goes without its finish
        // callbacks.
        if (!_actualStructInLoop->AnimatedData) {
            _animationStructList.erase(_animationStructList.begin() + i);
            i--;
            continue;
        }
        if (_actualStructInLoop->Time >= 1 && !_actualStructInLoop->IsLoop) {
            _actualStructInLoop->OnFinish.Raise();
            _animationStructList.erase(_animationStructList.begin() + i);
            i--;
        }
    }
    _actualStructInLoop = nullptr;
}

}  // namespace Tolvern
