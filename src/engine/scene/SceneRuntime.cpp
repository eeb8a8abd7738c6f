#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// One entry of a per-frame list, ordered by (execution order, instance id). A removed
// behaviour leaves its keys behind with a null pointer so binary search keeps working.
struct FrameEntry {
    int order;
    int id;
    Behaviour* b;
};
bool EntryLess(const FrameEntry& a, const FrameEntry& b) {
    return a.order != b.order ? a.order < b.order : a.id < b.id;
}

enum ListKind { kUpdateList, kLateList, kFixedList, kListCount };
constexpr uint8_t kListMask[kListCount] = {Behaviour::kUpdate, Behaviour::kLateUpdate,
                                           Behaviour::kFixedUpdate};

struct PendingDestroy {
    Handle<Object> target;
    double due;
};

// A weak reference for the length of a pass: an earlier callback may destroy a later target at
// once. Unlike Handle it skips the type lookup, which a pass never needs (it only tests life).
template <class T>
struct PassRef {
    explicit PassRef(T* p) : ptr(p), slot(p->handleSlot()), gen(p->handleGeneration()) {}
    T* Get() const { return Object::SlotAlive(slot, gen) ? ptr : nullptr; }
    T* ptr;
    uint32_t slot;
    uint32_t gen;
};

// One behaviour of an activation pass; `seq` keeps depth-first order among equal execution
// orders.
struct PassEntry {
    PassRef<Behaviour> b;
    GameObject* top;  // the object whose switch started its pass
    int order;
    uint32_t seq;
};

// The working lists of one (de)activation pass. A callback may switch other objects, so passes
// nest; each depth keeps its own lists, cleared and reused, so a warm switch allocates nothing.
struct PassScratch {
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack;
    std::vector<PassEntry> entries;
    std::vector<PassRef<GameObject>> objects;
};

struct State {
    GameObject* awakening = nullptr;  // the object whose Awake runs inside an activation pass
    std::vector<std::unique_ptr<SceneData>> scenes;
    std::vector<SceneData*> loaded;
    SceneData* active = nullptr;
    SceneData* persistent = nullptr;
    int nextSceneHandle = 1;

    std::vector<GameObject*> all;  // by instance id; null holes until compacted
    size_t holes = 0;

    std::vector<SceneData*> buildTargets;
    std::vector<size_t> buildStarts;
    std::vector<GameObject*> built;

    std::vector<Handle<Behaviour>> startQueue;
    // The storage a start flush last walked, handed back to the queue so queuing allocates
    // nothing once warm.
    std::vector<Handle<Behaviour>> spareStartBatch;
    std::vector<FrameEntry> lists[kListCount];
    std::vector<FrameEntry> pendingAdd[kListCount];
    bool dirty[kListCount] = {};

    std::vector<PendingDestroy> destroyQueue;
    std::vector<std::unique_ptr<Object>> graveyard;

    // Pass lists by nesting depth (boxed, so a deeper pass growing the stack moves none).
    std::vector<std::unique_ptr<PassScratch>> passes;
    size_t passDepth = 0;
    // Objects marked in transition by the running passes, innermost last.
    std::vector<GameObject*> transitionMarks;
    // Contact callbacks running (nested: a callback that moves colliders may reach another).
    int contactCallbacks = 0;

    void (*onDeactivated)(GameObject*) = nullptr;
    void (*onDestroyed)(Behaviour*) = nullptr;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// Lifecycle helpers; a struct so the scene classes can grant it access.
struct SceneRuntimeImpl {
    static Behaviour* AsBehaviour(Component* c) {
        return c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr;
    }

    static void QueueStart(Behaviour* b) {
        if (b->started_ || b->startQueued_) return;
        b->startQueued_ = true;
        S().startQueue.emplace_back(b);
    }

    static void CallEnable(Behaviour* b) {
        b->live_ = true;
        SceneRuntime::Guarded([&] { b->OnEnable(); });
        if (!b->IsDestroyed() && b->live_) QueueStart(b);
    }

    static void CallDisable(Behaviour* b) {
        b->live_ = false;
        SceneRuntime::Guarded([&] { b->OnDisable(); });
    }

    static void RemoveFromFrameLists(Behaviour* b) {
        State& s = S();
        FrameEntry key{b->executionOrder_, b->GetInstanceID(), b};
        for (int k = 0; k < kListCount; ++k) {
            if (!(b->frameCallbacks_ & kListMask[k])) continue;
            auto& list = s.lists[k];
            auto it = std::lower_bound(list.begin(), list.end(), key, EntryLess);
            if (it != list.end() && it->b == b) {
                it->b = nullptr;
                s.dirty[k] = true;
            }
            for (auto& e : s.pendingAdd[k])
                if (e.b == b) e.b = nullptr;
        }
    }

    static void Compact(int k) {
        State& s = S();
        if (!s.dirty[k]) return;
        auto& l = s.lists[k];
        l.erase(std::remove_if(l.begin(), l.end(), [](const FrameEntry& e) { return e.b == nullptr; }),
                l.end());
        s.dirty[k] = false;
    }

    static void MergePending() {
        State& s = S();
        for (int k = 0; k < kListCount; ++k) {
            auto& add = s.pendingAdd[k];
            if (add.empty()) continue;
            add.erase(
                std::remove_if(add.begin(), add.end(), [](const FrameEntry& e) { return e.b == nullptr; }),
                add.end());
            std::sort(add.begin(), add.end(), EntryLess);
            Compact(k);
            // Merged from the back into the list's own storage (std::inplace_merge would take a
            // buffer from the heap every time). Keys are unique, so the order is total.
            auto& l = s.lists[k];
            size_t i = l.size(), j = add.size();
            l.resize(i + j);
            for (size_t out = l.size(); j > 0;) {
                if (i > 0 && EntryLess(add[j - 1], l[i - 1]))
                    l[--out] = l[--i];
                else
                    l[--out] = add[--j];
            }
            add.clear();
        }
    }

    template <class F>
    static void RunList(int k, F&& call) {
        State& s = S();
        auto& l = s.lists[k];
        for (size_t i = 0; i < l.size(); ++i) {
            // Behaviours sit apart on the heap; fetching a few ahead hides most of the latency.
            if (i + 8 < l.size()) __builtin_prefetch(l[i + 8].b);
            Behaviour* b = l[i].b;
            // live_ is "enabled and active" kept by OnEnable/OnDisable, so no trip to the object.
            if (!b || !b->live_) continue;
            try {
                call(b);
            } catch (const std::exception& e) {
                SceneRuntime::LogCallbackException(e);
            } catch (...) {
                SceneRuntime::LogCallbackException();
            }
        }
        Compact(k);
    }

    // Depth-first pre-order of the objects below (and including) `top` that `take` accepts,
    // appended to `out`; the children of a refused object are not visited. `stack` is scratch.
    template <class Take>
    static void CollectDown(GameObject* top, Take&& take, std::vector<GameObject*>& out,
                            std::vector<GameObject*>& stack) {
        stack.clear();
        stack.push_back(top);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!take(g)) continue;
            out.push_back(g);
            Transform* t = g->transform();
            for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->children_[i]->gameObject());
        }
    }
    template <class Take>
    static std::vector<GameObject*> CollectDown(GameObject* top, Take&& take) {
        std::vector<GameObject*> out, stack;
        CollectDown(top, take, out, stack);
        return out;
    }

    // The lists of the pass at the current nesting depth, cleared, for the lifetime of a lease.
    class PassLease {
    public:
        PassLease() {
            State& s = S();
            if (s.passDepth == s.passes.size()) s.passes.push_back(std::make_unique<PassScratch>());
            scratch_ = s.passes[s.passDepth++].get();
            scratch_->nodes.clear();
            scratch_->stack.clear();
            scratch_->entries.clear();
            scratch_->objects.clear();
        }
        ~PassLease() {
            State& s = S();
            if (s.passDepth > 0) --s.passDepth;
        }
        PassLease(const PassLease&) = delete;
        PassLease& operator=(const PassLease&) = delete;
        PassScratch& operator*() const { return *scratch_; }
        PassScratch* operator->() const { return scratch_; }

    private:
        PassScratch* scratch_;
    };

    static bool ParentActive(const GameObject* g) {
        Transform* p = g->transform()->parent();
        return p ? p->gameObject()->activeInHierarchy() : (g->scene().data() != nullptr);
    }

    // While an object's own (de)activation callbacks run, it and its ancestors up to the object
    // whose switch started the pass refuse a nested SetActive. The rest of a batch stays free:
    // an Awake may hide another root of the scene or a child of its own, which is then skipped.
    // The marks live on one shared stack: passes nest strictly, so each mark pops its own.
    class TransitionMark {
    public:
        TransitionMark(GameObject* g, GameObject* top) : start_(S().transitionMarks.size()) {
            auto& marks = S().transitionMarks;
            for (GameObject* a = g; a; a = a->transform()->parent() ? a->transform()->parent()->gameObject() : nullptr) {
                if (!a->inTransition_) {
                    a->inTransition_ = true;
                    marks.push_back(a);
                }
                if (a == top) break;
            }
        }
        ~TransitionMark() {
            auto& marks = S().transitionMarks;
            // A reset from inside a callback has already dropped the marks with their objects.
            if (marks.size() <= start_) return;
            for (size_t i = start_; i < marks.size(); ++i) marks[i]->inTransition_ = false;
            marks.resize(start_);
        }
        TransitionMark(const TransitionMark&) = delete;
        TransitionMark& operator=(const TransitionMark&) = delete;

    private:
        size_t start_;
    };

    static void ActivateMany(std::span<GameObject* const> tops, bool batch) {
        PassLease pass;
        auto& nodes = pass->nodes;
        auto& entries = pass->entries;
        for (GameObject* top : tops) {
            size_t first = nodes.size();
            CollectDown(
                top,
                [](GameObject* g) {
                    return g->activeSelf() && !g->dormant_ && !g->activeInHierarchy_ && !g->tearingDown_;
                },
                nodes, pass->stack);
            for (size_t n = first; n < nodes.size(); ++n) {
                GameObject* g = nodes[n];
                for (size_t i = 0; i < g->componentCount(); ++i)
                    if (Behaviour* b = AsBehaviour(g->componentAt(i)))
                        entries.push_back({PassRef<Behaviour>(b), top, b->executionOrder_,
                                           static_cast<uint32_t>(entries.size())});
            }
        }
        for (GameObject* g : nodes) {
            g->activeInHierarchy_ = true;
            g->NotifyStateWatchers();
        }
        // (order, seq) is unique, so a plain sort keeps equal orders in depth-first order.
        if (batch)
            std::sort(entries.begin(), entries.end(), [](const PassEntry& a, const PassEntry& b) {
                return a.order != b.order ? a.order < b.order : a.seq < b.seq;
            });
        for (size_t i = 0; i < entries.size(); ++i) {
            Behaviour* b = entries[i].b.Get();
            if (!b || !b->gameObject_->activeInHierarchy_) continue;
            TransitionMark mark(b->gameObject_, entries[i].top);
            if (!b->awoken_) {
                b->awoken_ = true;
                // An Awake may switch its own object off (its OnEnable waits for the next
                // activation), as it may any other object of the pass.
                GameObject* const previous = S().awakening;
                S().awakening = b->gameObject_;
                SceneRuntime::Guarded([&] { b->Awake(); });
                S().awakening = previous;
                if (b->IsDestroyed() || !b->gameObject_->activeInHierarchy_) continue;
            }
            if (b->enabled_ && !b->live_) CallEnable(b);
        }
    }

    static void FreeGraveyard() {
        State& s = S();
        // Freeing can run destructors that queue more; take the list first.
        while (!s.graveyard.empty()) {
            auto dead = std::move(s.graveyard);
            s.graveyard.clear();
            dead.clear();
        }
    }

    // OnDestroy once, for a behaviour whose Awake ran.
    static void CallDestroy(Behaviour* b) {
        if (!b->awoken_ || b->destroyCalled_) return;
        b->destroyCalled_ = true;
        SceneRuntime::Guarded([&] { b->OnDestroy(); });
    }

    static void TearDownComponent(Component* c, bool callbacks) {
        if (c->IsDestroyed()) return;
        if (Behaviour* b = AsBehaviour(c)) {
            if (callbacks && b->live_) CallDisable(b);
            b->live_ = false;
            if (callbacks) CallDestroy(b);
            if (S().onDestroyed) S().onDestroyed(b);
            RemoveFromFrameLists(b);
        }
        c->MarkDestroyed();
    }

    static void TearDownGameObject(GameObject* go, bool callbacks) {
        State& s = S();
        if (go->IsDestroyed() || go->tearingDown_) return;
        auto subtree = CollectDown(go, [](GameObject* g) { return !g->tearingDown_ && !g->IsDestroyed(); });
        for (GameObject* g : subtree) g->tearingDown_ = true;
        if (callbacks && go->activeInHierarchy_) SceneRuntime::Deactivate(go);
        // OnDestroy, children first; a component keeps working until every callback has run.
        // Everything below goes with this object: also what the disables added, and objects an
        // enclosing destroy is working on (a child whose OnDisable destroys this, its parent).
        auto doomed = CollectDown(go, [](GameObject* g) { return !g->IsDestroyed(); });
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
            GameObject* g = *it;
            for (size_t i = 0; i < g->componentCount(); ++i) {
                Behaviour* b = AsBehaviour(g->componentAt(i));
                if (!b || b->IsDestroyed()) continue;
                b->live_ = false;
                if (callbacks) CallDestroy(b);
            }
        }
        // An ancestor's destroy started in those callbacks took this object along.
        if (go->IsDestroyed()) return;
        // The OnDestroys may have added children; they go too, those that had woken hearing it.
        auto finalTree = CollectDown(go, [](GameObject* g) { return !g->IsDestroyed(); });
        go->transform()->Detach();
        for (auto it = finalTree.rbegin(); it != finalTree.rend(); ++it) {
            GameObject* g = *it;
            for (size_t i = 0; i < g->componentCount(); ++i) {
                Component* c = g->componentAt(i);
                if (Behaviour* b = AsBehaviour(c)) {
                    b->live_ = false;
                    if (callbacks) CallDestroy(b);
                    if (s.onDestroyed) s.onDestroyed(b);
                    RemoveFromFrameLists(b);
                }
                c->MarkDestroyed();
            }
            g->activeInHierarchy_ = false;
            g->NotifyStateWatchers();
            g->MarkDestroyed();
            SceneRuntime::Unregister(g);
            s.graveyard.emplace_back(g);
        }
    }
};

// --- isolation

void SceneRuntime::LogCallbackException(const std::exception& e) {
    Debug::LogException(e);
}
void SceneRuntime::LogCallbackException() {
    Debug::LogError("Exception: unknown failure in a callback");
}

SceneRuntime::ContactCallbackScope::ContactCallbackScope() {
    ++S().contactCallbacks;
}
SceneRuntime::ContactCallbackScope::~ContactCallbackScope() {
    --S().contactCallbacks;
}
bool SceneRuntime::InContactCallback() {
    return S().contactCallbacks > 0;
}

// --- scenes

SceneData* SceneRuntime::NewScene(std::string name) {
    State& s = S();
    auto d = std::make_unique<SceneData>();
    d->handle = s.nextSceneHandle++;
    d->name = std::move(name);
    SceneData* raw = d.get();
    s.scenes.push_back(std::move(d));
    return raw;
}

SceneData* SceneRuntime::ActiveScene() {
    State& s = S();
    if (!s.active) {
        SceneData* d = NewScene("Untitled");
        d->loaded = true;
        s.loaded.push_back(d);
        s.active = d;
    }
    return s.active;
}

void SceneRuntime::SetActiveScene(SceneData* d) {
    S().active = d;
}

SceneData* SceneRuntime::PersistentScene() {
    State& s = S();
    if (!s.persistent) {
        s.persistent = NewScene("DontDestroyOnLoad");
        s.persistent->loaded = true;
        s.persistent->persistent = true;
    }
    return s.persistent;
}

const std::vector<SceneData*>& SceneRuntime::LoadedScenes() {
    return S().loaded;
}

void SceneRuntime::MarkLoaded(SceneData* d) {
    d->loaded = true;
    S().loaded.push_back(d);
}

void SceneRuntime::ForgetScene(SceneData* d) {
    State& s = S();
    d->loaded = false;
    s.loaded.erase(std::remove(s.loaded.begin(), s.loaded.end(), d), s.loaded.end());
    if (s.active == d) s.active = s.loaded.empty() ? nullptr : s.loaded.front();
    // Scene data stays allocated: Scene values held by game code must keep reading sanely.
}

void SceneRuntime::SetSubtreeScene(GameObject* top, SceneData* d) {
    SceneRuntimeImpl::PassLease pass;
    SceneRuntimeImpl::CollectDown(
        top,
        [&](GameObject* g) {
            g->scene_ = d;
            return true;
        },
        pass->nodes, pass->stack);
}

void SceneRuntime::MoveRootToScene(GameObject* root, SceneData* d) {
    if (root->scene_ == d) return;
    root->transform()->Detach();
    SetSubtreeScene(root, d);
    root->transform()->AttachTo(nullptr, 1 << 30);
}

// --- registry of live objects

void SceneRuntime::Register(GameObject* go) {
    State& s = S();
    go->runtimeIndex_ = s.all.size();
    s.all.push_back(go);
    if (!s.buildTargets.empty()) {
        go->scene_ = s.buildTargets.back();
        go->dormant_ = true;
        s.built.push_back(go);
    } else {
        go->scene_ = ActiveScene();
        go->activeInHierarchy_ = true;
    }
    go->scene_->roots.push_back(go);
}

void SceneRuntime::Unregister(GameObject* go) {
    State& s = S();
    if (go->runtimeIndex_ < s.all.size() && s.all[go->runtimeIndex_] == go) {
        s.all[go->runtimeIndex_] = nullptr;
        ++s.holes;
        return;
    }
    auto it = std::lower_bound(s.all.begin(), s.all.end(), go->GetInstanceID(),
                               [](GameObject* g, int id) { return g ? g->GetInstanceID() < id : true; });
    // Holes break the ordering predicate, so fall back to a scan from the found place.
    auto hit = std::find(it == s.all.end() ? s.all.begin() : it, s.all.end(), go);
    if (hit == s.all.end()) hit = std::find(s.all.begin(), s.all.end(), go);
    if (hit != s.all.end()) {
        *hit = nullptr;
        ++s.holes;
    }
}

const std::vector<GameObject*>& detail::LiveGameObjects() {
    return SceneRuntime::AllGameObjects();
}

const std::vector<GameObject*>& SceneRuntime::AllGameObjects() {
    State& s = S();
    if (s.holes) {
        s.all.erase(std::remove(s.all.begin(), s.all.end(), nullptr), s.all.end());
        s.holes = 0;
        for (size_t i = 0; i < s.all.size(); ++i) s.all[i]->runtimeIndex_ = i;
    }
    return s.all;
}

void SceneRuntime::ForEachBehaviour(const std::function<void(Behaviour*)>& f) {
    std::vector<Handle<Behaviour>> list;
    for (GameObject* g : AllGameObjects())
        for (size_t i = 0; i < g->componentCount(); ++i)
            if (Behaviour* b = SceneRuntimeImpl::AsBehaviour(g->componentAt(i))) list.emplace_back(b);
    for (auto& h : list)
        if (Behaviour* b = h.Get()) f(b);
}

// --- builds

void SceneRuntime::BeginBuild(SceneData* target) {
    State& s = S();
    s.buildTargets.push_back(target ? target : ActiveScene());
    s.buildStarts.push_back(s.built.size());
}

bool SceneRuntime::Building() {
    return !S().buildTargets.empty();
}
SceneData* SceneRuntime::BuildTarget() {
    return Building() ? S().buildTargets.back() : ActiveScene();
}

std::vector<GameObject*> SceneRuntime::EndBuild() {
    State& s = S();
    size_t start = s.buildStarts.back();
    s.buildStarts.pop_back();
    s.buildTargets.pop_back();
    std::vector<GameObject*> made(s.built.begin() + start, s.built.end());
    if (!s.buildTargets.empty()) return made;  // the outer build activates everything
    s.built.clear();
    std::erase_if(made, [](GameObject* g) { return g->IsDestroyed(); });
    for (GameObject* g : made) {
        g->dormant_ = false;
        g->buildMark_ = true;
    }
    std::vector<GameObject*> tops;
    for (GameObject* g : made) {
        Transform* p = g->transform()->parent();
        if (!p || !p->gameObject()->buildMark_) tops.push_back(g);
    }
    for (GameObject* g : made) g->buildMark_ = false;
    std::vector<GameObject*> activeTops;
    for (GameObject* g : tops)
        if (SceneRuntimeImpl::ParentActive(g) || !g->transform()->parent()) activeTops.push_back(g);
    SceneRuntimeImpl::ActivateMany(activeTops, true);
    return made;
}

// --- activity

void SceneRuntime::Activate(GameObject* top, bool batch) {
    SceneRuntimeImpl::ActivateMany(std::span<GameObject* const>(&top, 1), batch);
}

void SceneRuntime::Deactivate(GameObject* top) {
    State& s = S();
    SceneRuntimeImpl::PassLease pass;
    auto& nodes = pass->nodes;
    SceneRuntimeImpl::CollectDown(top, [](GameObject* g) { return g->activeInHierarchy_; }, nodes, pass->stack);
    for (GameObject* g : nodes) {
        g->activeInHierarchy_ = false;
        g->NotifyStateWatchers();
    }
    auto& handles = pass->objects;
    for (GameObject* g : nodes) handles.emplace_back(g);
    for (size_t n = 0; n < handles.size(); ++n) {
        GameObject* g = handles[n].Get();
        if (!g) continue;
        SceneRuntimeImpl::TransitionMark mark(g, top);
        for (size_t i = 0; i < g->componentCount(); ++i) {
            Behaviour* b = SceneRuntimeImpl::AsBehaviour(g->componentAt(i));
            if (b && b->live_ && !b->IsDestroyed()) SceneRuntimeImpl::CallDisable(b);
        }
        if (s.onDeactivated) s.onDeactivated(g);
    }
}

bool SceneRuntime::AwakeningItself(const GameObject* go) {
    return go && S().awakening == go;
}

void SceneRuntime::RefreshActivity(GameObject* go) {
    if (go->IsDestroyed()) return;
    bool desired = go->activeSelf_ && !go->dormant_ && SceneRuntimeImpl::ParentActive(go);
    if (desired && !go->activeInHierarchy_)
        Activate(go, false);
    else if (!desired && go->activeInHierarchy_)
        Deactivate(go);
}

void SceneRuntime::EnableBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject_;
    if (!go || !go->activeInHierarchy_ || b->IsDestroyed()) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        Guarded([&] { b->Awake(); });
    }
    if (b->enabled_ && !b->live_ && go->activeInHierarchy_) SceneRuntimeImpl::CallEnable(b);
}

void SceneRuntime::DisableBehaviour(Behaviour* b) {
    if (b->live_) SceneRuntimeImpl::CallDisable(b);
}

void SceneRuntime::AwakeNewComponent(GameObject* go, Component* c) {
    Behaviour* b = SceneRuntimeImpl::AsBehaviour(c);
    if (!b || !go->activeInHierarchy_) return;
    b->awoken_ = true;
    Guarded([&] { b->Awake(); });
    if (!b->IsDestroyed() && b->enabled_ && !b->live_ && go->activeInHierarchy_)
        SceneRuntimeImpl::CallEnable(b);
}

// --- frame phases

void SceneRuntime::StartFlush() {
    State& s = S();
    while (!s.startQueue.empty()) {
        // The queue's contents move to the batch and the queue takes the spare storage; a flush
        // nested in a Start finds no spare and uses fresh storage.
        std::vector<Handle<Behaviour>> batch = std::move(s.spareStartBatch);
        s.spareStartBatch.clear();
        batch.clear();
        batch.swap(s.startQueue);
        auto earlier = [](const Handle<Behaviour>& a, const Handle<Behaviour>& b) {
            Behaviour* x = a.Get();
            Behaviour* y = b.Get();
            return (x ? x->executionOrder_ : 0) < (y ? y->executionOrder_ : 0);
        };
        // Most batches are already in order (one execution order): a stable sort would take a
        // buffer from the heap for nothing.
        if (!std::is_sorted(batch.begin(), batch.end(), earlier)) std::stable_sort(batch.begin(), batch.end(), earlier);
        struct GiveBack {
            std::vector<Handle<Behaviour>>& batch;
            std::vector<Handle<Behaviour>>& spare;
            ~GiveBack() {
                batch.clear();
                if (batch.capacity() > spare.capacity()) spare.swap(batch);
            }
        } giveBack{batch, s.spareStartBatch};
        for (auto& h : batch) {
            Behaviour* b = h.Get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
            b->started_ = true;
            Guarded([&] { b->Start(); });
            if (b->IsDestroyed()) continue;
            for (int k = 0; k < kListCount; ++k)
                if (b->frameCallbacks_ & kListMask[k])
                    s.pendingAdd[k].push_back({b->executionOrder_, b->GetInstanceID(), b});
        }
    }
    SceneRuntimeImpl::MergePending();
}

void SceneRuntime::RunFixedUpdate() {
    SceneRuntimeImpl::RunList(kFixedList, [](Behaviour* b) { b->FixedUpdate(); });
}
void SceneRuntime::RunUpdate() {
    SceneRuntimeImpl::RunList(kUpdateList, [](Behaviour* b) { b->Update(); });
}
void SceneRuntime::RunLateUpdate() {
    SceneRuntimeImpl::RunList(kLateList, [](Behaviour* b) { b->LateUpdate(); });
}

// --- destroy

void SceneRuntime::QueueDestroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    double due = delay > 0 ? Time::timeAsDouble() + delay : -std::numeric_limits<double>::infinity();
    obj->destroyPending_ = true;
    S().destroyQueue.push_back({Handle<Object>(obj), due});
}

void SceneRuntime::DestroyNow(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        SceneRuntimeImpl::TearDownGameObject(go, true);
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the transform component is not allowed.");
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject();
        if (go && go->tearingDown_) return;
        SceneRuntimeImpl::TearDownComponent(c, true);
        // Its callbacks may have destroyed the object, which then freed the component with it.
        if (go && !go->IsDestroyed()) {
            auto& list = go->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    S().graveyard.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
        }
        return;
    }
    obj->MarkDestroyed();
}

void SceneRuntime::ProcessDestroys() {
    State& s = S();
    double now = Time::timeAsDouble();
    for (int pass = 0; pass < 64 && !s.destroyQueue.empty(); ++pass) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : s.destroyQueue) (p.due <= now ? due : later).push_back(p);
        if (due.empty()) break;
        s.destroyQueue = std::move(later);
        for (auto& p : due)
            if (Object* o = p.target.Get()) DestroyNow(o);
    }
    SceneRuntimeImpl::FreeGraveyard();
}

// --- reset

void SceneRuntime::SetBehaviourHooks(void (*onDeactivated)(GameObject*), void (*onDestroyed)(Behaviour*)) {
    S().onDeactivated = onDeactivated;
    S().onDestroyed = onDestroyed;
}

void SceneRuntime::Reset() {
    State& s = S();
    auto hooksA = s.onDeactivated;
    auto hooksB = s.onDestroyed;
    std::vector<GameObject*> all = AllGameObjects();
    for (GameObject* g : all) {
        for (size_t i = 0; i < g->componentCount(); ++i) g->componentAt(i)->MarkDestroyed();
        g->MarkDestroyed();
    }
    // Components destroyed on their own before the reset still point at their objects: free
    // them while those objects exist, then the objects, then whatever freeing those queued.
    SceneRuntimeImpl::FreeGraveyard();
    for (GameObject* g : all) delete g;
    SceneRuntimeImpl::FreeGraveyard();
    // The pass lists survive: a reset from inside a callback returns into a pass still walking
    // them (its handles then read null). They hold no state between passes, only capacity.
    auto passes = std::move(s.passes);
    size_t passDepth = s.passDepth;
    int contactCallbacks = s.contactCallbacks;  // as the passes: a reset may come from inside one
    s = State{};
    s.contactCallbacks = contactCallbacks;
    s.onDeactivated = hooksA;
    s.onDestroyed = hooksB;
    s.passes = std::move(passes);
    s.passDepth = passDepth;
}

}  // namespace engine
