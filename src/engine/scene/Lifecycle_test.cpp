/*
 * Pins down which lifecycle callbacks a behaviour hears, in what order and how often, and then the
 * rules for destroying objects, handles, lookups, layers and tags. Recorders append
 * "<object>.<call>" to one shared list, so a single comparison shows the order across several
 * objects. A test builds objects, switches or destroys them, steps frames, and then reads the list
 * with Take, which also empties it; an expectation therefore covers just what happened since the
 * previous Take. Hooks on a recorder let a test act from inside a callback, which is where the
 * harder ordering rules apply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by all recorders in the process, so it outlives a test; SetUp empties it to keep one
// test's calls out of the next.
std::vector<std::string> calls;

// Records every lifecycle call as "<object>.<call>".
class Recorder : public Behaviour {
public:
    // Optional actions run inside the matching callback; an empty one is skipped. LateUpdate and
    // OnDestroy are recorded without a hook.
    std::function<void(Recorder*)> onAwake, onEnable, onStart, onUpdate, onDisable;
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { calls.push_back(gameObject()->name() + ".LateUpdate"); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { calls.push_back(gameObject()->name() + ".OnDestroy"); }

private:
    // Records first and runs the hook second, so calls caused by the hook land after their cause
    // in the list, and a hook that throws still leaves its own entry behind.
    void Note(const char* what, const std::function<void(Recorder*)>& hook) {
        calls.push_back(gameObject()->name() + "." + what);
        if (hook) hook(this);
    }
};
// Adds no behaviour. It exists as a separate type because execution order is set per type, so its
// objects can be moved ahead of plain recorders.
class EarlyRecorder : public Recorder {};
// Forwards trigger contacts to the test. onEnter is called without an emptiness check, so it has
// to be set before the first contact; an empty std::function would throw.
class Toucher : public Behaviour {
public:
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override { onEnter(other); }
};
// Overrides no callback, which makes it the empty case for the frame callback mask.
class Quiet : public Behaviour {};

class Lifecycle : public engine::testing::EngineTest {
protected:
    // The base fixture is set up first. The order of -10000 puts EarlyRecorder before Recorder,
    // and it is set before a test creates its objects.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        SetExecutionOrder<EarlyRecorder>(-10000);
    }
    // Returns the calls so far and leaves the list empty. A bare Take() in a test throws away the
    // calls of its preparation steps.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

// On an active object Awake and OnEnable run inside AddComponent itself, while Start waits for the
// next frame and comes before that frame's first Update. The second frame shows that Start is not
// repeated.
TEST_F(Lifecycle, AwakeAndEnableAtAddStartAtFlushThenFrameCalls) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

// Awake depends on the object being active, whereas OnEnable and Start also need the component to
// be enabled. Both are off here, so each switch can be seen to release its own calls.
TEST_F(Lifecycle, InactiveCreationDefersAwakeToFirstActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    StepFrame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);  // disabled: Awake still runs, OnEnable does not
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));
    StepFrame();
    EXPECT_TRUE(Take().empty());
    // Awake has already run, so enabling gives OnEnable alone. Start has been held back through
    // both earlier frames and comes with the next one.
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DisablingInsideAwakeSuppressesEnableAndStart) {
    auto* go = GameObject::Create("a");
    // Created inactive so that the hook can be set in time: on an active object AddComponent would
    // run Awake before returning. Other tests here use the same arrangement.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->onAwake = [](Recorder* self) { self->SetEnabled(false); };
    go->SetActive(true);
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));
    // Only the component's own flag went off; the object it sits on stays active.
    EXPECT_TRUE(r->enabled() == false && go->activeInHierarchy());
}

// The tree is root with children a and b, and a1 under a. Creation order is root, a, b, a1, so the
// expected root, a, a1, b can only come from walking the hierarchy depth first, not from instance
// ids.
TEST_F(Lifecycle, SetActiveRunsDepthFirstInComponentOrderAndDisableKeepsEnabled) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* a1 = GameObject::Create("a1");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    for (auto* g : {root, a, a1, b}) g->AddComponent<Recorder>();
    Take();
    root->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
    // The component's own flag survives the switch of an ancestor; isActiveAndEnabled also takes
    // the hierarchy into account. This is what lets a later activation bring back the former
    // state.
    EXPECT_TRUE(a1->GetComponent<Recorder>()->enabled());
    EXPECT_FALSE(a1->GetComponent<Recorder>()->isActiveAndEnabled());
    root->SetActive(false);  // unchanged: nothing
    EXPECT_TRUE(Take().empty());
    // Already inactive through root, so this makes no calls, but it is remembered: when root comes
    // back, a and its child a1 stay off and only root and b hear OnEnable.
    a->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"root.OnEnable", "b.OnEnable"}));
}

// Callbacks of objects made by a scene builder are held until the builder returns and then sorted,
// which is why "early" goes first although it is created second. Each object gets Awake and
// OnEnable together before the next one has its turn.
TEST_F(Lifecycle, SceneBatchRunsByExecutionOrderAndAllAwakesPrecedeStarts) {
    LoadScene([](Scene) {
        GameObject::Create("late")->AddComponent<Recorder>();
        GameObject::Create("early")->AddComponent<EarlyRecorder>();
        GameObject::Create("late2")->AddComponent<Recorder>();
    });
    EXPECT_EQ(Take(), (Calls{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable", "late2.Awake",
                             "late2.OnEnable"}));
    StepFrame();
    auto frame = Take();
    // Guards the iterator ranges below, which would run past the end of a shorter list. The
    // LateUpdate entries that follow the first six are not compared.
    ASSERT_GE(frame.size(), 6u);
    EXPECT_EQ((Calls(frame.begin(), frame.begin() + 3)), (Calls{"early.Start", "late.Start", "late2.Start"}));
    // Per-frame calls: execution order first, then instance id.
    EXPECT_EQ((Calls(frame.begin() + 3, frame.begin() + 6)),
              (Calls{"early.Update", "late.Update", "late2.Update"}));
}

TEST_F(Lifecycle, NestedSetActiveDuringOwnActivationIsRefusedWithError) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // By the time OnEnable runs the object is in the middle of its own activation, so switching it
    // off is refused: it stays active and an error is logged. The same call from Awake is allowed,
    // as the next test shows.
    r->onEnable = [](Recorder* self) { self->gameObject()->SetActive(false); };
    go->SetActive(true);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(logs().Contains("GameObject is already being activated or deactivated."));
}

// An Awake may switch its own object off, in a lone activation and in a scene's batch: no
// error, and the object's OnEnable waits for its next activation (Awake does not run again).
TEST_F(Lifecycle, AwakeMaySwitchItsOwnObjectOff) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->onAwake = [](Recorder* self) { self->gameObject()->SetActive(false); };
    // Awake runs and switches the object off again, so the activation ends there without OnEnable.
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));
    // The hook does not fire a second time because Awake has had its one run, so this activation
    // goes through.
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
    LoadScene([](Scene) {
        // Inside a builder Awake is still pending when AddComponent returns, so the hook can be
        // set afterwards without creating the object inactive.
        auto* panel = GameObject::Create("panel")->AddComponent<Recorder>();
        panel->onAwake = [](Recorder* self) { self->gameObject()->SetActive(false); };
    });
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy", "panel.Awake"}));  // the load replaced "a"
    EXPECT_FALSE(logs().Contains("already being activated"));
}

// Inside a batch only the object whose callbacks run (and its ancestors up to the switched
// object) refuse a nested SetActive: hiding panels in Awake works, and what is hidden before
// its turn gets no Awake or OnEnable.
TEST_F(Lifecycle, AwakeMayHideOtherObjectsOfItsBatchWhichAreThenSkipped) {
    // A scene root hides a later root of the same scene.
    LoadScene([](Scene) {
        // The early type makes sure the menu's Awake comes before the panel's turn; hiding the
        // panel after its own Awake would test something else.
        auto* menu = GameObject::Create("menu")->AddComponent<EarlyRecorder>();
        GameObject::Create("panel")->AddComponent<Recorder>();
        menu->onAwake = [](Recorder*) { GameObject::Find("panel")->SetActive(false); };
    });
    EXPECT_EQ(Take(), (Calls{"menu.Awake", "menu.OnEnable"}));
    EXPECT_FALSE(logs().Contains("already being activated"));

    // A template root hides its own child.
    Templates::Register("Window", [] {
        auto* root = GameObject::Create("Window");
        auto* window = root->AddComponent<Recorder>();
        auto* box = GameObject::Create("box");
        box->transform()->SetParent(root->transform());
        box->AddComponent<Recorder>();
        // The child is off before the pass reaches it, so only the root's two calls are expected
        // from the instantiation.
        window->onAwake = [](Recorder* self) { self->transform()->GetChild(0)->gameObject()->SetActive(false); };
        return root;
    });
    GameObject* copy = Instantiate(Template("Window"));
    // The name is read from the copy, so the expectation does not rest on how Instantiate names
    // its objects.
    EXPECT_EQ(Take(), (Calls{copy->name() + ".Awake", copy->name() + ".OnEnable"}));
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(logs().Contains("already being activated"));
    // The skipped child has not lost its Awake; it gets Awake and OnEnable at its first real
    // activation.
    copy->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"box.Awake", "box.OnEnable"}));

    // A child may not switch the parent whose activation runs its callbacks.
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // This runs within the parent's own SetActive pass. The parent is an ancestor of the running
    // object and also the switched object, so the request is refused and the parent stays active.
    child->AddComponent<Recorder>()->onEnable = [](Recorder* self) {
        self->transform()->parent()->gameObject()->SetActive(false);
    };
    parent->SetActive(true);
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(logs().Contains("GameObject is already being activated or deactivated."));
}

// Pooled objects are switched from inside other objects' callbacks: each nested switch runs
// whole inside the callback, and the outer pass then goes on where it was, every time alike
// (the passes reuse their working lists from one switch to the next).
TEST_F(Lifecycle, SwitchesNestedInsideCallbacksRunWholeAndTheOuterPassGoesOn) {
    // Builds a named object, as a root when parent is null.
    auto make = [](const char* name, GameObject* parent) {
        auto* g = GameObject::Create(name);
        if (parent) g->transform()->SetParent(parent->transform());
        return g;
    };
    auto* gun = make("gun", nullptr);
    auto* muzzle = make("muzzle", gun);
    auto* grip = make("grip", gun);
    auto* flash = make("flash", nullptr);
    auto* spark = make("spark", flash);
    auto* shell = make("shell", nullptr);
    auto* smoke = make("smoke", nullptr);
    auto* pool = make("pool", nullptr);
    auto* unit = make("unit", pool);
    // Added while everything is still active and before the hooks are set, so all Awakes are over
    // before the rounds begin. The pool has no recorder and therefore leaves no entries.
    for (auto* g : {gun, muzzle, grip, flash, spark, shell, smoke, unit}) g->AddComponent<Recorder>();
    gun->SetActive(false);
    flash->SetActive(false);
    smoke->SetActive(false);
    // The unit becomes inactive only through its parent; its own flag stays on, which is why
    // leaving the pool is enough to switch it on.
    pool->SetActive(false);
    // Two levels deep: the muzzle shows the flash and hides the shell, the flash's child shows
    // the smoke; on the way out the muzzle hides the flash again.
    muzzle->GetComponent<Recorder>()->onEnable = [=](Recorder*) {
        flash->SetActive(true);
        shell->SetActive(false);
    };
    // The spark hides nothing when it is disabled, so the smoke, a root of its own, stays on after
    // the flash goes off.
    spark->GetComponent<Recorder>()->onEnable = [=](Recorder*) { smoke->SetActive(true); };
    muzzle->GetComponent<Recorder>()->onDisable = [=](Recorder*) {
        flash->SetActive(false);
        unit->transform()->SetParent(gun->transform());  // an inactive parent: no switch
    };
    grip->GetComponent<Recorder>()->onDisable = [=](Recorder*) {
        unit->transform()->SetParent(nullptr);  // out of the pool: a switch on inside a switch off
    };
    Take();
    // Repeated with the same starting state, since a working list left dirty by one switch would
    // show up only in a later round.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The muzzle's OnEnable holds four nested calls: flash, spark, smoke, then the shell's
        // OnDisable. Only after them does the outer pass reach the grip.
        gun->SetActive(true);
        EXPECT_EQ(Take(), (Calls{"gun.OnEnable", "muzzle.OnEnable", "flash.OnEnable", "spark.OnEnable",
                                 "smoke.OnEnable", "shell.OnDisable", "grip.OnEnable"}));
        // The muzzle's hook first hides the flash with its spark and moves the unit under the
        // inactive gun, which makes no call. The grip's hook then moves the unit out to the top
        // level, where it becomes active, so unit.OnEnable comes last.
        gun->SetActive(false);
        EXPECT_EQ(Take(), (Calls{"gun.OnDisable", "muzzle.OnDisable", "flash.OnDisable", "spark.OnDisable",
                                 "grip.OnDisable", "unit.OnEnable"}));
        EXPECT_TRUE(unit->activeInHierarchy());
        EXPECT_FALSE(logs().Contains("already being activated"));
        // Back to the start.
        unit->transform()->SetParent(pool->transform());
        // Switching the gun off leaves the smoke on and the shell off. Without putting both back,
        // the next round would miss smoke.OnEnable and shell.OnDisable.
        smoke->SetActive(false);
        shell->SetActive(true);
        EXPECT_EQ(Take(), (Calls{"unit.OnDisable", "smoke.OnDisable", "shell.OnEnable"}));
    }
}

TEST_F(Lifecycle, ObjectsMadeInStartAreStartedInTheSameFlush) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // The new object's Awake and OnEnable run inside a.Start. Its Start joins the flush already
    // under way, so it is ready for this frame's Update instead of waiting a frame.
    r->onStart = [](Recorder*) { GameObject::Create("b")->AddComponent<Recorder>(); };
    Take();
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, FailingCallbackIsLoggedAndTheFrameGoesOn) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    GameObject::Create("b")->AddComponent<Recorder>();
    // The entry is recorded before the throw, so "a.Update" is still expected. The failure costs
    // neither b its Update nor a its own LateUpdate, and it is logged once.
    a->onUpdate = [](Recorder*) { throw InvalidOperationException("boom"); };
    Take();
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(logs().Count("InvalidOperationException: boom"), 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameChildrenFirst) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Handle<GameObject> hp(parent), hc(child);
    // Gets the Start calls out of the way, so that the frame under test holds just updates and
    // teardown.
    StepFrame();
    Take();
    // Both objects still get a full frame of updates. The teardown then disables from the parent
    // down but destroys from the child up, so a child's OnDestroy runs while its parent's is still
    // to come.
    Object::Destroy(parent);
    EXPECT_TRUE(hp && hc);
    EXPECT_EQ(GameObject::Find("c"), child);  // still searchable this frame
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                             "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_TRUE(hp == nullptr && hc == nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    // Neither a second OnDestroy nor a leftover update may follow in a later frame.
    StepFrame();
    EXPECT_TRUE(Take().empty());
}

// Destroys started inside the callbacks of another destroy: whatever the order the destroys
// meet in, every behaviour whose Awake ran hears OnDestroy once.
TEST_F(Lifecycle, DestroysInsideDisableCallbacksGiveEveryAwakeOneOnDestroy) {
    // Three ways into the same collision: the child object at once, the child object at the end of
    // the frame, and the child's component alone.
    enum Start { ChildObject, ChildObjectAtEndOfFrame, ChildComponent };
    for (Start start : {ChildObject, ChildObjectAtEndOfFrame, ChildComponent}) {
        SCOPED_TRACE(static_cast<int>(start));
        auto* parent = GameObject::Create("p");
        auto* child = GameObject::Create("c");
        child->transform()->SetParent(parent->transform());
        parent->AddComponent<Recorder>();
        auto* doomed = child->AddComponent<Recorder>();
        // The child, switched off by its own destroy, takes its parent with it.
        doomed->onDisable = [parent](Recorder*) { Object::DestroyImmediate(parent); };
        Handle<GameObject> hp(parent), hc(child);
        Take();
        if (start == ChildObject) Object::DestroyImmediate(child);
        if (start == ChildObjectAtEndOfFrame) Object::Destroy(child);
        if (start == ChildComponent) Object::DestroyImmediate(doomed);
        // Carries out the deferred case. For the two immediate cases it shows that the frame adds
        // no further teardown calls.
        StepFrame();
        auto got = Take();
        // Only the deferred case lives through a frame's Start and updates, so these are dropped
        // to compare all three with one list. The "Update" ending also matches LateUpdate.
        std::erase_if(got, [](const std::string& c) { return c.ends_with("Update") || c.ends_with("Start"); });
        // c.OnDisable triggers the parent's destroy, so p.OnDisable comes next. The child is not
        // disabled twice, and both OnDestroy calls follow, child first.
        EXPECT_EQ(got, (Calls{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
        EXPECT_TRUE(hp == nullptr && hc == nullptr);
    }
}

// Contact callbacks run while the contact pass walks the colliders: an immediate destroy there
// is refused with an error and changes nothing; Destroy acts at the end of the frame.
TEST_F(Lifecycle, ImmediateDestroyIsRefusedInsideContactCallbacks) {
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider>()->isTrigger(true);
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition({0.5f, 0, 0});
    box->AddComponent<BoxCollider>();
    Handle<GameObject> hz(zone), hb(box);
    // Stays false if the contact never happens, so the check after the frame also proves that the
    // callback ran.
    bool keptInside = false;
    zone->AddComponent<Toucher>()->onEnter = [&](Collider* other) {
        Object::DestroyImmediate(other->gameObject());
        Object::DestroyImmediate(zone);
        // Both immediate destroys above must have had no effect by now. The handle hb is tested
        // before it is dereferenced.
        keptInside = hb && hz && !hb->IsDestroyed();
        Object::Destroy(other->gameObject());
    };
    StepFrame(0.02);
    EXPECT_TRUE(keptInside);
    // One error for each refused call. The refused destroy of the zone is not queued for later
    // either, so the zone outlives the frame while the box goes through Destroy.
    EXPECT_EQ(logs().Count("Destroying object immediately is not permitted during physics trigger/contact"), 2);
    EXPECT_TRUE(hb == nullptr);
    EXPECT_TRUE(hz != nullptr);
    Object::DestroyImmediate(zone);  // outside the callbacks it goes at once
    EXPECT_TRUE(hz == nullptr);
}

// The dormant object never had an Awake, so no entry from it may appear. The live component is
// destroyed with a delay and first gets its Start and updates in that frame.
TEST_F(Lifecycle, OnDestroyOnlyAfterAwakeAndComponentDestroyLeavesObject) {
    auto* dormant = GameObject::Create("d");
    dormant->SetActive(false);
    dormant->AddComponent<Recorder>();
    auto* live = GameObject::Create("l");
    auto* r = live->AddComponent<Recorder>();
    Take();
    Object::Destroy(dormant);
    Object::Destroy(r);
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"l.Start", "l.Update", "l.LateUpdate", "l.OnDisable", "l.OnDestroy"}));
    EXPECT_FALSE(live->IsDestroyed());
    EXPECT_EQ(live->GetComponent<Recorder>(), nullptr);
}

// Both kinds of handle read null, but a dereference tells them apart: one that was never set
// throws NullReferenceException, one whose target was destroyed throws MissingReferenceException
// naming the type.
TEST_F(Lifecycle, HandlesReadNullAfterDestroyAndThrowOnDeref) {
    Handle<Transform> empty;
    EXPECT_THROW(empty->childCount(), NullReferenceException);
    auto* go = GameObject::Create("a");
    Handle<Transform> h(go->transform());
    Object::DestroyImmediate(go);
    EXPECT_TRUE(h == nullptr);
    EXPECT_TRUE(h.IsMissing());
    try {
        h->childCount();
        // Reached only if the dereference did not throw.
        FAIL();
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(
            e.what(),
            "The object of type 'Transform' has been destroyed but you are still trying to access it.");
    }
    // A new object in the reused slot is not mistaken for the old one.
    auto* other = GameObject::Create("b");
    EXPECT_TRUE(h == nullptr);
    EXPECT_TRUE(Handle<Transform>(other->transform()));
}

// Start runs once per component. After a pause only OnEnable is repeated, and the updates resume
// in the same frame.
TEST_F(Lifecycle, ReEnablingResumesUpdatesWithoutASecondStart) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    StepFrame();
    r->SetEnabled(false);
    Take();
    StepFrame();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// The mask is worked out from the type alone, without an instance. It covers per-frame calls, so
// Recorder's Awake, Start and other overrides do not show in it.
TEST_F(Lifecycle, OnlyOverriddenFrameCallsAreListed) {
    EXPECT_EQ(detail::FrameCallbacksOf<Quiet>(), 0);
    EXPECT_EQ(detail::FrameCallbacksOf<Recorder>(), Behaviour::kUpdate | Behaviour::kLateUpdate);
}

// --- lookups

struct IMarker {
    // Not related to Behaviour, so finding it shows that lookups accept an interface. The virtual
    // destructor makes the type polymorphic.
    virtual ~IMarker() = default;
};
class Marked : public Behaviour, public IMarker {};

// The component "hidden" comes first in child order and has the lower id but sits on an inactive
// object; "shown" is disabled on an active one. Default lookups thus find shown, and passing true
// makes hidden win.
TEST_F(Lifecycle, ComponentLookupsFollowOrderAndActivity) {
    auto* root = GameObject::Create("root");
    auto* off = GameObject::Create("off");
    auto* on = GameObject::Create("on");
    off->transform()->SetParent(root->transform());
    on->transform()->SetParent(root->transform());
    auto* hidden = off->AddComponent<Marked>();
    auto* shown = on->AddComponent<Marked>();
    shown->SetEnabled(false);
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), shown);  // disabled components count
    EXPECT_EQ(root->GetComponentInChildren<Marked>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Marked>(true).size(), 2u);
    // The search starts at the object itself, so it finds its own transform and not the root's.
    EXPECT_EQ(on->GetComponentInParent<Transform>(), on->transform());
    EXPECT_EQ(FindObjectsOfType<Marked>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marked>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marked>(true), hidden);  // lower instance id first
    // Search by name skips inactive objects; a slash in the name walks down from a parent.
    EXPECT_EQ(GameObject::Find("off"), nullptr);
    EXPECT_EQ(GameObject::Find("root/on"), on);
}

TEST_F(Lifecycle, LayerAndTagRules) {
    auto* go = GameObject::Create("a");
    EXPECT_EQ(go->tag(), "Untagged");
    go->SetLayer(31);
    // One past the highest layer: the call is refused with an error and the layer keeps its former
    // value of 31.
    go->SetLayer(32);
    EXPECT_EQ(go->layer(), 31);
    EXPECT_TRUE(logs().Contains("The layer needs to be in the range [0...31]"));
    go->SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), go);
}

}  // namespace
