/*
 * Keeps a list of live animators and, once per frame, runs each enabled one through Pass. A pass
 * works in a fixed order: AdvanceState moves the current clip and sends its events, then the bones
 * get their rest pose back, then the IK receivers write on top of it. Event handlers and receivers
 * are outside code that may call Play, disable or destroy the animator, so the code checks its
 * state again after calling them. Parameters are kept apart: they are looked up by name hash, and
 * nothing in the pass reads them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Live animators in creation order. Each one enters in its constructor and leaves in its
// destructor, so an engine reset (which frees every object) empties it.
struct AnimatorList {
    std::vector<Animator*> all;
    // Set by the first InstallFrameHook and not cleared here, so the phase callback is added once
    // even if that is called again.
    bool hooked = false;
};
AnimatorList animators;

// Depth first, each parent before its own children; t itself is not added. A root with Hips, and
// Spine below Hips, gives Hips, Spine.
void CollectBones(Transform* t, std::vector<Transform*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        out.push_back(c);
        CollectBones(c, out);
    }
}

}  // namespace

Animator::Animator() { animators.all.push_back(this); }

Animator::~Animator() {
    auto& all = animators.all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The bytes are taken as unsigned char so that UTF-8 bytes above 127 are not sign-extended before
// the xor. The product wraps in 32 bits, and the result can be negative as an int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::InstallFrameHook() {
    if (animators.hooked) return;
    animators.hooked = true;
    FrameLoop::AddPhaseCallback(FramePhase::Animators, [] { Animator::AdvanceAll(); });
}

void Animator::AdvanceAll() {
    auto& all = animators.all;
    // Index walk: a receiver may create animators (appended, they run next frame) while none
    // leave before the end of the frame.
    const size_t n = all.size();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        Animator* a = all[i];
        // Tested when its turn comes, so an animator that an earlier one's receiver has just
        // disabled is skipped in this same frame.
        if (!a->IsDestroyed() && a->isActiveAndEnabled()) a->Pass();
    }
}

// --- parameters

void Animator::AddParameter(std::string_view name, AnimatorControllerParameterType type) {
    int id = StringToHash(name);
    for (Param& p : params_)
        if (p.id == id) {
            // Declaring a known name again changes its type but keeps its value.
            p.type = type;
            return;
        }
    params_.push_back(Param{id, type, 0.0f, std::string(name)});
}

bool Animator::HasParameter(int id) const {
    return std::any_of(params_.begin(), params_.end(), [id](const Param& p) { return p.id == id; });
}

const Animator::Param* Animator::Find(int id, std::string_view nameForLog) const {
    for (const Param& p : params_)
        if (p.id == id) return &p;
    // Callers that pass a hash have no name to give, so the warning shows the number instead.
    if (nameForLog.empty())
        Debug::LogWarning("Parameter 'Hash " + std::to_string(id) + "' does not exist.", this);
    else
        Debug::LogWarning("Parameter '" + std::string(nameForLog) + "' does not exist.", this);
    return nullptr;
}

// The extra bool selects the overload that returns a writable parameter; the search and the
// warning stay in the const one.
Animator::Param* Animator::Find(int id, std::string_view nameForLog, bool) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->Find(id, nameForLog));
}

// One float holds a value of whatever type, and the declared type is not checked: true is stored
// as 1, the integer 3 as 3.0. GetInteger truncates toward zero, so a stored 2.7 reads as 2, and
// GetBool is true for anything but 0.
void Animator::SetValue(int id, std::string_view name, float v) {
    if (Param* p = Find(id, name, true)) p->value = v;
}

float Animator::GetValue(int id, std::string_view name) const {
    const Param* p = Find(id, name);
    return p ? p->value : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { SetValue(StringToHash(name), name, value); }
void Animator::SetFloat(int id, float value) { SetValue(id, {}, value); }
float Animator::GetFloat(std::string_view name) const { return GetValue(StringToHash(name), name); }
float Animator::GetFloat(int id) const { return GetValue(id, {}); }
void Animator::SetInteger(std::string_view name, int value) {
    SetValue(StringToHash(name), name, static_cast<float>(value));
}
void Animator::SetInteger(int id, int value) { SetValue(id, {}, static_cast<float>(value)); }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetValue(StringToHash(name), name)); }
int Animator::GetInteger(int id) const { return static_cast<int>(GetValue(id, {})); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(StringToHash(name), name, value ? 1.0f : 0.0f); }
void Animator::SetBool(int id, bool value) { SetValue(id, {}, value ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const { return GetValue(StringToHash(name), name) != 0.0f; }
bool Animator::GetBool(int id) const { return GetValue(id, {}) != 0.0f; }
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }

// --- pose and pass

void Animator::OnEnable() {
    // Enabling again keeps the first pose, so changes made to bones while the animator was
    // disabled are undone at the next pass.
    if (!captured_) CaptureRestPose();
}

// The list is fixed here: a transform added below the root later is not restored. Bones are held
// by handle because one may be destroyed while the animator lives on.
void Animator::CaptureRestPose() {
    captured_ = true;
    std::vector<Transform*> found;
    CollectBones(boneRoot ? boneRoot : transform(), found);
    bones_.clear();
    bones_.reserve(found.size());
    for (Transform* t : found) bones_.push_back(Bone{t, t->localPosition(), t->localRotation()});
}

// Rebuilds the cached receiver list and notes the component count it was built for. That count
// starts at the largest size_t, so the first pass builds the list.
void Animator::RefreshReceivers() {
    GameObject* go = gameObject();
    receiversForCount_ = go->componentCount();
    receivers_.clear();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* b = c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
        // The interface is unrelated to Component, so only a dynamic_cast can find it. Both
        // pointers are kept: the behaviour tells whether the receiver is alive and enabled, the
        // interface is what gets called.
        auto* ik = dynamic_cast<IAnimatorIK*>(go->componentAt(i));
        if (b && ik) receivers_.push_back(Receiver{b, ik});
    }
}

// --- states

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::AddState(std::string_view name, AnimationClip clip, std::string_view next) {
    int i = FindState(name);
    State s{std::string(name), std::move(clip), std::string(next)};
    // Replacing in place keeps the indices, so current_ still names the same state. If that state
    // is playing, it starts over on the new clip.
    if (i >= 0) {
        states_[static_cast<size_t>(i)] = std::move(s);
        if (i == current_) cursor_.Start(&states_[static_cast<size_t>(i)].clip);
        return;
    }
    states_.push_back(std::move(s));
    // The cursor points into the list, which may have moved.
    if (current_ >= 0 && cursor_.clip) cursor_.clip = &states_[static_cast<size_t>(current_)].clip;
}

void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    int i = FindState(stateName);
    if (i < 0) {
        Debug::LogWarning("Animator.GotoState: State could not be found", this);
        return;
    }
    // Counts entries, also into the state already current, which a comparison of current_ would
    // miss. AdvanceState uses it to notice a Play made by an event handler.
    ++playSerial_;
    current_ = i;
    cursor_.Start(&states_[static_cast<size_t>(i)].clip);
    float len = states_[static_cast<size_t>(i)].clip.length;
    if (normalizedTime > 0) {
        // Values above 1 are clamped to the end: on a clip of length 2, 0.25 gives time 0.5 and
        // 1.5 gives time 2.
        cursor_.time = static_cast<double>(std::min(normalizedTime, 1.0f)) * len;
        cursor_.fired0 = true;
        if (normalizedTime >= 1 && !states_[static_cast<size_t>(i)].clip.loop) cursor_.finished = true;
    }
}

// The view points into the state list, so it must not be kept across an AddState.
std::string_view Animator::currentState() const {
    return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name) : std::string_view();
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip& c = states_[static_cast<size_t>(current_)].clip;
    // Avoids dividing by zero: a clip without length counts as ended.
    if (c.length <= 0) return 1;
    return static_cast<float>(cursor_.time / c.length);
}

void Animator::AdvanceState(float dt) {
    if (current_ < 0 || cursor_.finished) return;
    const uint64_t serial = playSerial_;
    cursor_.Advance(dt, [this, serial](const AnimationEvent& e) {
        std::optional<std::string> arg;
        // An empty parameter is sent as no argument rather than as an empty string.
        if (!e.stringParameter.empty()) arg = e.stringParameter;
        GameObject* go = gameObject();
        SceneRuntime::Guarded([go, &e, &arg] { SendMessage(go, e.functionName, arg); });
        // Turns false once a handler has called Play or destroyed the animator, since the cursor's
        // old position no longer applies then.
        return serial == playSerial_ && !IsDestroyed();
    });
    // After a handler's Play, the cursor belongs to the newly entered state, so the old state's
    // successor must not be entered over it.
    if (serial != playSerial_ || !cursor_.finished) return;
    const std::string& next = states_[static_cast<size_t>(current_)].next;
    if (!next.empty()) {
        const std::string n = next;
        // The next state starts at time 0; frame time left over from the ended clip is not carried
        // into it.
        Play(n);
    }
}

void Animator::Pass() {
    ++passes_;
    AdvanceState(Time::deltaTime());
    // An event handler may have disabled or destroyed the animator; then neither the pose nor IK
    // is touched.
    if (IsDestroyed() || !isActiveAndEnabled()) return;
    Transform* root = boneRoot ? boneRoot : transform();
    for (Bone& b : bones_) {
        Transform* t = b.transform.Get();
        if (!t) continue;
        // A bone moved out from under the root (a control lifted onto a tutorial's layer) is no
        // longer the skeleton's: its pose is left to its new parent.
        if (!t->IsChildOf(root)) continue;
        // Writing only when a bone moved keeps the pose version (and what follows it) quiet.
        Quaternion q = t->localRotation();
        if (q.x != b.localRotation.x || q.y != b.localRotation.y || q.z != b.localRotation.z ||
            q.w != b.localRotation.w)
            t->SetLocalRotation(b.localRotation);
        Vector3 p = t->localPosition();
        if (p.x != b.localPosition.x || p.y != b.localPosition.y || p.z != b.localPosition.z)
            t->SetLocalPosition(b.localPosition);
    }
    // Scanning the components with casts on each pass is avoided while their number stays the
    // same.
    if (gameObject()->componentCount() != receiversForCount_) RefreshReceivers();
    // By index: a receiver that adds a component changes the list only at the next pass.
    const size_t n = receivers_.size();
    for (size_t i = 0; i < n && i < receivers_.size(); ++i) {
        Behaviour* b = receivers_[i].behaviour.Get();
        // The handle is checked before ik is used, because ik is a raw pointer into the same
        // object and dangles once that is destroyed.
        if (!b || !b->isActiveAndEnabled()) continue;
        IAnimatorIK* ik = receivers_[i].ik;
        SceneRuntime::Guarded([ik] { ik->OnAnimatorIK(0); });
        // A receiver may switch the animator off; the receivers after it are then not called in
        // this frame.
        if (IsDestroyed() || !isActiveAndEnabled()) break;
    }
}

}  // namespace engine
