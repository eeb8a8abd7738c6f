/*
 * Runs timed changes of component values from one shared list of slots. The creation methods go
 * through Make, which takes a free slot and hands back a Tween holding its index and generation;
 * later calls on that Tween look the slot up again with Find. Update advances the active slots
 * once per frame: it waits out the delay, lets Begin read the start value, writes poses, and
 * passes the tween to Finish at the end of its last loop. Callbacks may kill tweens or start new
 * ones, so code that runs one must look its slot up again afterwards.
 */
#include "engine/ui/tween/Tweens.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace engine::tween {

namespace {

// The kind tells which concrete type stands behind Slot::target, and Read and Write cast by it. A
// new kind needs a case in both, and one in Components unless it uses a single float.
enum class Kind : std::uint8_t {
    Scale, LocalMoveX, LocalMoveY, AnchorPosX, AnchorPosY, FadeGraphic, FadeText, FadeGroup, ColorGraphic, Punch, Delay
};

struct Slot {
    // Raised when the slot is freed, so that references to the earlier tween stop matching. It is
    // never 0, which marks an empty Tween.
    std::uint32_t generation = 1;
    bool active = false;
    bool fresh = false;  // started during this update: first moves next frame
    // Set once the start value has been read; until then `from` holds only zeros.
    bool started = false;
    bool unscaled = false;
    Kind kind = Kind::Delay;
    Component* target = nullptr;
    // Tells whether the target still exists; the raw pointer above cannot.
    Handle<Component> alive;
    float from[4] = {};
    // The end value, except for a punch, where it is the offset added to the start value at full
    // swing.
    float to[4] = {};
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int vibrato = 10;
    float elasticity = 1;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
};

// Growing this list moves the slots, so a Slot reference must not be used after a callback has
// run; an index stays good.
std::vector<Slot> g_slots;
// Indices of the inactive slots, used as a stack: Make pops from it and Free pushes to it.
std::vector<std::uint32_t> g_free;
bool g_updating = false;
bool g_hooked = false;
int g_active = 0;

// How many floats of `from` and `to` the kind uses.
int Components(Kind k) {
    switch (k) {
        case Kind::Scale:
        case Kind::Punch: return 3;
        case Kind::ColorGraphic: return 4;
        case Kind::Delay: return 0;
        default: return 1;
    }
}

void Read(const Slot& s, float* v) {
    switch (s.kind) {
        case Kind::Scale:
        case Kind::Punch: {
            Vector3 p = static_cast<Transform*>(s.target)->localScale();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
            break;
        }
        case Kind::LocalMoveX: v[0] = static_cast<Transform*>(s.target)->localPosition().x; break;
        case Kind::LocalMoveY: v[0] = static_cast<Transform*>(s.target)->localPosition().y; break;
        case Kind::AnchorPosX: v[0] = static_cast<RectTransform*>(s.target)->anchoredPosition.x; break;
        case Kind::AnchorPosY: v[0] = static_cast<RectTransform*>(s.target)->anchoredPosition.y; break;
        case Kind::FadeGraphic: v[0] = static_cast<Graphic*>(s.target)->color.a; break;
        case Kind::FadeText: v[0] = static_cast<Text*>(s.target)->color.a; break;
        case Kind::FadeGroup: v[0] = static_cast<CanvasGroup*>(s.target)->alpha; break;
        case Kind::ColorGraphic: {
            Color c = static_cast<Graphic*>(s.target)->color;
            v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
            break;
        }
        case Kind::Delay: break;
    }
}

void Write(Slot& s, const float* v) {
    switch (s.kind) {
        case Kind::Scale:
        case Kind::Punch: static_cast<Transform*>(s.target)->SetLocalScale({v[0], v[1], v[2]}); break;
        case Kind::LocalMoveX:
        case Kind::LocalMoveY: {
            auto* t = static_cast<Transform*>(s.target);
            // The whole position is read and one axis replaced, so an X and a Y tween can run on
            // the same transform together.
            Vector3 p = t->localPosition();
            (s.kind == Kind::LocalMoveX ? p.x : p.y) = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case Kind::AnchorPosX: static_cast<RectTransform*>(s.target)->anchoredPosition.x = v[0]; break;
        case Kind::AnchorPosY: static_cast<RectTransform*>(s.target)->anchoredPosition.y = v[0]; break;
        case Kind::FadeGraphic: static_cast<Graphic*>(s.target)->color.a = v[0]; break;
        case Kind::FadeText: static_cast<Text*>(s.target)->color.a = v[0]; break;
        case Kind::FadeGroup: static_cast<CanvasGroup*>(s.target)->alpha = v[0]; break;
        case Kind::ColorGraphic:
            static_cast<Graphic*>(s.target)->color = Color(v[0], v[1], v[2], v[3]);
            break;
        case Kind::Delay: break;
    }
}

// Poses the tween at progress u (0..1 of one run, after the loop direction).
void Pose(Slot& s, float u) {
    const int n = Components(s.kind);
    if (n == 0) return;
    float v[4];
    if (s.kind == Kind::Punch) {
        // Damped oscillation around the start: vibrato x duration half-cycles.
        const int halfCycles = std::max(1, static_cast<int>(std::lround(s.vibrato * s.duration)));
        // With vibrato 10 and 0.5 seconds there are 5 half-cycles. At u = 0.1 the sine is 1 and
        // the damping 0.9, so a punch of 0.2 adds 0.18 to the start scale.
        float wave = std::sin(3.14159265f * static_cast<float>(halfCycles) * u) * (1 - u);
        if (wave < 0) wave *= s.elasticity;
        for (int i = 0; i < n; ++i) v[i] = s.from[i] + s.to[i] * wave;
    } else {
        const float e = Evaluate(s.ease, u, s.overshoot);
        // The eased value may pass 1 or fall below 0, which carries the result beyond the end or
        // start value.
        for (int i = 0; i < n; ++i) v[i] = s.from[i] + (s.to[i] - s.from[i]) * e;
    }
    Write(s, v);
}

// The progress a finished tween rests at.
float EndProgress(const Slot& s) {
    if (s.kind == Kind::Punch) return 1;  // the wave is 0 there: the start value
    // Two yoyo runs end back at the start, progress 0; three end at 1. An endless yoyo that is
    // completed by hand also rests at 1.
    if (s.loopType == LoopType::Yoyo && s.loops > 0 && (s.loops - 1) % 2 == 1) return 0;
    return 1;
}

Slot* Find(std::uint32_t index, std::uint32_t generation) {
    // A default Tween has generation 0 and is turned away here, although its index 0 may belong to
    // a live slot.
    if (generation == 0 || index >= g_slots.size()) return nullptr;
    Slot& s = g_slots[index];
    return s.active && s.generation == generation ? &s : nullptr;
}

void Free(std::uint32_t index) {
    Slot& s = g_slots[index];
    s.active = false;
    // Skips 0 when the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    s.target = nullptr;
    s.alive = nullptr;
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    g_free.push_back(index);
    --g_active;
}

// Runs one stored callback of the slot; the slot may end or be reused meanwhile.
void Call(std::uint32_t index, std::function<void()> Slot::*member) {
    // The callback is moved out before it runs, because it may free this slot or grow the list,
    // and either would destroy or move the function during its own call. It also means a callback
    // that ends its own tween finds the member empty and is not entered again.
    std::function<void()> fn = std::move(g_slots[index].*member);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // checks here and below.
    g_slots[index].*member = nullptr;
    if (!fn) return;
    const std::uint32_t generation = g_slots[index].generation;
    fn();
    Slot& s = g_slots[index];  // the list may have grown
    // Put back only if the same tween still holds the slot and the callback did not install a
    // replacement; onUpdate needs this to run again next frame.
    if (s.active && s.generation == generation && !(s.*member)) s.*member = std::move(fn);
}

void Begin(std::uint32_t index) {
    Slot& s = g_slots[index];
    // Set before onStart runs, so that completing the tween from inside that callback does not
    // begin it a second time.
    s.started = true;
    float start[4] = {};
    // Read now and not at creation, so a delayed tween starts from the value its target has when
    // the delay is over. A delayed call leaves the zeros.
    Read(s, start);
    for (int i = 0; i < 4; ++i) s.from[i] = start[i];
    Call(index, &Slot::onStart);
}

// Ends with the end pose and both callbacks.
void Finish(std::uint32_t index) {
    const std::uint32_t generation = g_slots[index].generation;
    // A tween completed during its delay has no start value yet; without this, a yoyo resting at
    // its start would write zeros. onStart therefore still runs before onComplete.
    if (!g_slots[index].started) Begin(index);
    if (!Find(index, generation)) return;
    Pose(g_slots[index], EndProgress(g_slots[index]));
    Call(index, &Slot::onComplete);
    // onComplete may have killed this tween, in which case onKill has already run.
    if (!Find(index, generation)) return;
    Call(index, &Slot::onKill);
    if (Find(index, generation)) Free(index);
}

void End(std::uint32_t index) {
    const std::uint32_t generation = g_slots[index].generation;
    Call(index, &Slot::onKill);
    // onKill may itself have ended the tween. Freeing twice would put the index on the free list
    // twice and hand one slot to two tweens.
    if (Find(index, generation)) Free(index);
}

Tween Make(Kind kind, Component* target, const float* to, float duration);

}  // namespace

// --- the reference

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // Like the other setters, does nothing once the tween has ended, and still returns the
    // reference so that a chain goes on.
    if (Slot* s = Find(_index, _generation)) s->ease = ease, s->overshoot = overshoot;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Measured from the tween's first update, not from this call. Raising it above the elapsed
    // time on a running tween holds that tween until the time catches up.
    if (Slot* s = Find(_index, _generation)) s->delay = seconds;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero counts as one run; a negative count never meets the loop limit in Update.
    if (Slot* s = Find(_index, _generation)) s->loops = loops == 0 ? 1 : loops, s->loopType = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (Slot* s = Find(_index, _generation)) s->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (Slot* s = Find(_index, _generation)) s->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Slot* s = Find(_index, _generation)) s->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Slot* s = Find(_index, _generation)) s->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (Slot* s = Find(_index, _generation)) s->onKill = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    if (!Find(_index, _generation)) return;
    complete ? Finish(_index) : End(_index);
}
void Tween::Complete() {
    if (Find(_index, _generation)) Finish(_index);
}
bool Tween::IsActive() const {
    return Find(_index, _generation) != nullptr;
}

// --- the runner

namespace {
Tween Make(Kind kind, Component* target, const float* to, float duration) {
    Tweens::Reserve(static_cast<int>(g_slots.size() == 0 ? 64 : g_slots.size()));  // grows only when full
    // A null target gives an empty Tween, on which all later calls do nothing.
    if (kind != Kind::Delay && !target) return Tween();
    // Reserve has just made sure that the free list is not empty.
    std::uint32_t index = g_free.back();
    g_free.pop_back();
    Slot& s = g_slots[index];
    const std::uint32_t generation = s.generation;
    // Resets whatever the previous tween left behind; the generation is saved around it so that
    // old references stay invalid.
    s = Slot();
    s.generation = generation;
    s.active = true;
    // Without this mark, a tween started by a callback would move in the same pass if its slot lay
    // ahead of the loop.
    s.fresh = g_updating;
    s.kind = kind;
    s.target = target;
    s.alive = target;
    for (int i = 0; i < 4; ++i) s.to[i] = to ? to[i] : 0;
    s.duration = duration;
    ++g_active;
    return Tween(index, generation);
}
}  // namespace

void Tweens::Reserve(int count) {
    InstallHooks();
    if (!g_free.empty() && static_cast<int>(g_slots.size()) >= count) return;
    const std::size_t old = g_slots.size();
    // With no slot free the list at least doubles: 64 full slots and a count of 64 give 128. With
    // slots free it grows only to the requested count.
    const std::size_t grown = std::max<std::size_t>(static_cast<std::size_t>(count), old + (g_free.empty() ? old : 0));
    if (grown <= old) return;
    g_slots.resize(grown);
    // Room for every index at once, so the push in Free does not allocate.
    g_free.reserve(grown);
    // Pushed from high to low, so the lowest new index is handed out first.
    for (std::size_t i = grown; i-- > old;) g_free.push_back(static_cast<std::uint32_t>(i));
}

Tween Tweens::DOScale(Transform* target, Vector3 end, float duration) {
    const float to[4] = {end.x, end.y, end.z, 0};
    return Make(Kind::Scale, target, to, duration);
}
Tween Tweens::DOScale(Transform* target, float end, float duration) {
    return DOScale(target, Vector3(end, end, end), duration);
}
Tween Tweens::DOLocalMoveX(Transform* target, float end, float duration) {
    // The entries left out are zero and unused, as this kind has one component.
    const float to[4] = {end};
    return Make(Kind::LocalMoveX, target, to, duration);
}
Tween Tweens::DOLocalMoveY(Transform* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::LocalMoveY, target, to, duration);
}
Tween Tweens::DOAnchorPosX(RectTransform* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::AnchorPosX, target, to, duration);
}
Tween Tweens::DOAnchorPosY(RectTransform* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::AnchorPosY, target, to, duration);
}
Tween Tweens::DOFade(Graphic* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::FadeGraphic, target, to, duration);
}
Tween Tweens::DOFade(Text* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::FadeText, target, to, duration);
}
Tween Tweens::DOFade(CanvasGroup* target, float end, float duration) {
    const float to[4] = {end};
    return Make(Kind::FadeGroup, target, to, duration);
}
Tween Tweens::DOColor(Graphic* target, Color end, float duration) {
    const float to[4] = {end.r, end.g, end.b, end.a};
    return Make(Kind::ColorGraphic, target, to, duration);
}
Tween Tweens::DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    const float to[4] = {punch.x, punch.y, punch.z, 0};
    Tween t = Make(Kind::Punch, target, to, duration);
    // Finds nothing if the target was null, because Make then returned an empty Tween.
    if (Slot* s = Find(t._index, t._generation)) s->vibrato = vibrato, s->elasticity = elasticity;
    return t;
}
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    Tween t = Make(Kind::Delay, nullptr, nullptr, seconds);
    // The wait is the tween's duration and the callback its onComplete. Kill therefore cancels the
    // call, Kill(true) makes it at once, and a later OnComplete replaces it.
    if (Slot* s = Find(t._index, t._generation)) s->onComplete = std::move(callback), s->unscaled = ignoreTimeScale;
    return t;
}

int Tweens::Kill(const Component* target, bool complete) {
    // Delayed calls have a null target, so a null argument would otherwise match all of them.
    if (!target) return 0;
    int n = 0;
    // Loops by index and rereads the size, since callbacks may grow the list. A tween that a
    // callback starts on the same target is ended too if its slot lies ahead.
    for (std::uint32_t i = 0; i < g_slots.size(); ++i) {
        if (!g_slots[i].active || g_slots[i].target != target) continue;
        ++n;
        complete ? Finish(i) : End(i);
    }
    return n;
}

bool Tweens::IsTweening(const Component* target) {
    if (!target) return false;
    for (const Slot& s : g_slots)
        if (s.active && s.target == target) return true;
    return false;
}

int Tweens::ActiveCount() {
    return g_active;
}

void Tweens::Update() {
    g_updating = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (std::uint32_t i = 0; i < g_slots.size(); ++i) {
        Slot& s = g_slots[i];
        if (!s.active || s.fresh) continue;
        // Checked before anything reads or writes through the target. Delayed calls have none and
        // are exempt.
        if (s.kind != Kind::Delay && !s.alive.Get()) {  // the target is gone: end silently
            Free(i);
            continue;
        }
        s.elapsed += s.unscaled ? unscaled : scaled;
        if (s.elapsed < s.delay) continue;
        const std::uint32_t generation = s.generation;
        if (!s.started) {
            Begin(i);
            // onStart may have ended the tween.
            if (!Find(i, generation)) continue;
        }
        // Fetched again because onStart may have grown the list and left `s` dangling.
        Slot& t = g_slots[i];
        // Time beyond the delay counts: a delay of 0.2 and 0.25 elapsed give a run of 0.05.
        const float run = t.elapsed - t.delay;
        // Finishes at once, which also keeps the divisions below from dividing by zero.
        if (t.duration <= 0) {
            Finish(i);
            continue;
        }
        const float loopsDone = std::floor(run / t.duration);
        if (t.loops > 0 && loopsDone >= static_cast<float>(t.loops)) {
            Finish(i);
            continue;
        }
        // With a duration of 0.5 and a run of 0.7, one loop is done and u is 0.4; a yoyo is then
        // on its way back and uses 0.6.
        float u = (run - loopsDone * t.duration) / t.duration;
        if (t.loopType == LoopType::Yoyo && static_cast<long long>(loopsDone) % 2 == 1) u = 1 - u;
        Pose(t, u);
        // Not reached in the frame that finishes the tween, so the end pose comes without an
        // onUpdate.
        if (t.onUpdate) Call(i, &Slot::onUpdate);
    }
    // Tweens started during this pass may move from the next one on.
    for (Slot& s : g_slots) s.fresh = false;
    g_updating = false;
}

void Tweens::Clear() {
    // The slots and their generations are kept, so references from before the reset stay invalid
    // when slots are reused.
    for (std::uint32_t i = 0; i < g_slots.size(); ++i)
        if (g_slots[i].active) Free(i);
    g_updating = false;
}

void Tweens::InstallHooks() {
    // Reserve calls this each time, and Make calls Reserve, so the flag keeps the two callbacks
    // from being registered again. Clear leaves it set.
    if (g_hooked) return;
    g_hooked = true;
    FrameLoop::AddPhaseCallback(FramePhase::Tweens, [] { Tweens::Update(); });
    FrameLoop::AddResetCallback([] { Tweens::Clear(); });
}

}  // namespace engine::tween
