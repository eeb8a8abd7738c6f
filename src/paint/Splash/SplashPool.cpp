/*
 * Keeps idle splashes on a stack, hands out the top one and makes more when the stack is empty.
 * Each splash is given its pool when made and returns itself through ReturnSplash when it stops.
 * Flip-books are coloured on each request, floor blobs once when made, since their pool serves a
 * single team.
 */
#include "paint/Splash/SplashPool.h"

#include <algorithm>

#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/Splash/FloorSplashAnimator.h"
#include "paint/Splash/MeshAnimator.h"

namespace Tolvern {

namespace {
template <class T>
T* MakeOne(const engine::Template& prefab, engine::Transform* parent) {
    engine::GameObject* go = engine::Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void SplashPool::GenerateSplashes(engine::Transform* parent) {
    _splashes.clear();
    _parent = parent;
    Make(_amount);
}

void SplashPool::Make(int count) {
    for (int i = 0; i < count; ++i) {
        MeshAnimator* s = MakeOne<MeshAnimator>(_splashPrefab, _parent.Get());
        // A prefab that yields no such component adds nothing, so a request can still find the
        // stack empty after growing.
        if (!s) continue;
        ++_made;
        s->SetPool(this);
        _splashes.push_back(s);
    }
}

MeshAnimator* SplashPool::RequestSplash(engine::Vector3 position, Team team) {
    // Starting from 1, twelve requests with no returns make 1 + 10 + 10 = 21 splashes and leave 9
    // idle.
    if (_splashes.empty()) Make(10);
    if (_splashes.empty()) return nullptr;
    MeshAnimator* s = _splashes.back();
    s->SetPosition(position);
    s->SetColor(team);
    // Taken off before Play, because a flip-book without frames stops inside Play and returns
    // itself; still listed, it would be ignored as a duplicate and then popped for good.
    _splashes.pop_back();
    s->Play();
    return s;
}

void SplashPool::ReturnSplash(MeshAnimator* splash) {
    if (std::find(_splashes.begin(), _splashes.end(), splash) == _splashes.end()) _splashes.push_back(splash);
}

void FloorSplashPool::GenerateSplashes(engine::Transform* parent, Team team) {
    _team = team;
    _pour = ColorHolder::RandomizedTeam(team, true).PourSplash;
    _splashes.clear();
    _parent = parent;
    Make(_amount);
}

void FloorSplashPool::Make(int count) {
    for (int i = 0; i < count; ++i) {
        FloorSplashAnimator* s = MakeOne<FloorSplashAnimator>(_splashPrefab, _parent.Get());
        if (!s) continue;
        ++_made;
        // Set before Init so that the stop inside it finds the pool; the ReturnSplash below then
        // changes nothing.
        s->SetPool(this);
        s->Init();  // stops, which hands it back here
        s->SetColor(_pour);
        ReturnSplash(s);
    }
}

void FloorSplashPool::RequestSplash(engine::Vector3 position) {
    if (_splashes.empty()) Make(10);
    if (_splashes.empty()) return;
    FloorSplashAnimator* s = _splashes.back();
    _splashes.pop_back();
    s->SetPosition(position);
    s->Play();
}

void FloorSplashPool::ReturnSplash(FloorSplashAnimator* splash) {
    if (std::find(_splashes.begin(), _splashes.end(), splash) == _splashes.end()) _splashes.push_back(splash);
}

}  // namespace Tolvern
