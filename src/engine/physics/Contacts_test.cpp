#include "engine/physics/Contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Writes "<receiver> <event> <other>" for every contact callback it gets.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Add(const char* what, const GameObject* other) { log->push_back(gameObject()->name() + " " + what + " " + other->name()); }
    void OnTriggerEnter(Collider* o) override { Add("enter", o->gameObject()); }
    void OnTriggerStay(Collider* o) override { Add("stay", o->gameObject()); }
    void OnTriggerExit(Collider* o) override { Add("exit", o->gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("hit", c.gameObject);
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("touch", c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Add("part", c.gameObject); }
    Collision lastCollision;
};

class ContactsTest : public testing::EngineTest {
protected:
    static constexpr double kFixed = 0.02;  // one fixed step per frame

    GameObject* Box(const char* name, Vector3 at, bool trigger = false, bool body = false) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->isTrigger(trigger);
        if (body) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// Pairs go in collider-id order, the lower id's receivers first; a step's enters come before
// its stays, which come before its exits.
TEST_F(ContactsTest, EntersThenStaysThenExitsInColliderIdOrder) {
    Box("s1", {0, 0, 0});
    Box("s2", {0.5f, 0, 0});
    GameObject* m = Box("m", {0.2f, 0, 0}, true, true);
    Box("s3", {2, 0, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s1 enter m", "m enter s1", "s2 enter m", "m enter s2"}));
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s1 stay m", "m stay s1", "s2 stay m", "m stay s2"}));

    m->transform()->SetPosition({1.2f, 0, 0});  // leaves s1, keeps s2, reaches s3
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m enter s3", "s3 enter m", "s2 stay m", "m stay s2", "s1 exit m", "m exit s1"}));
    EXPECT_EQ(Contacts::PairCount(), 2);
}

// Which pairs make contacts, table-driven: a body (kinematic) or nothing, triggers, the layer
// matrix, one body's own colliders, time scale 0, and frames without a fixed step.
TEST_F(ContactsTest, WhichPairsMakeContacts) {
    struct Case {
        const char* name;
        bool aTrigger, aBody, bTrigger, bBody;
        bool ignoreLayers;
        bool expectContact;
    } cases[] = {
        {"static pair", true, false, false, false, false, false},
        {"kinematic trigger vs static", true, true, false, false, false, true},
        {"trigger vs trigger with a body", true, true, true, false, false, true},
        {"matrix ignores the layers", true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        GameObject* a = Box("a", {0, 0, 0}, c.aTrigger, c.aBody);
        GameObject* b = Box("b", {0.5f, 0, 0}, c.bTrigger, c.bBody);
        a->SetLayer(20);
        b->SetLayer(21);
        LayerTable::Current().IgnoreLayerCollision(20, 21, c.ignoreLayers);
        StepFrame(kFixed);
        EXPECT_EQ(!Take().empty(), c.expectContact) << c.name;
        LayerTable::Current().IgnoreLayerCollision(20, 21, false);
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
        StepFrame(kFixed);
        log.clear();
    }

    // Colliders under one body never pair; the body's object hears its children's contacts.
    GameObject* body = Box("body", {10, 0, 0}, true, true);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(body->transform(), false);
    child->AddComponent<SphereCollider>()->isTrigger(true);
    GameObject* wall = Box("wall", {10, 0, 5});
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    child->transform()->SetLocalPosition({0, 0, 4.6f});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"body enter wall", "wall enter child"}));

    // Nothing at time scale 0, nothing in a frame without a fixed step.
    wall->transform()->SetPosition({30, 0, 0});
    StepFrame(kFixed);
    log.clear();
    wall->transform()->SetPosition({10, 0, 5});
    SetTimeScale(0);
    StepFrames(10, kFixed);
    EXPECT_TRUE(Take().empty());
    SetTimeScale(1);
    StepFrame(0.01);
    EXPECT_TRUE(Take().empty());
    StepFrame(0.01);
    EXPECT_FALSE(Take().empty());
}

// Disabled behaviours still hear contacts; a pair ended by disabling the collider, deactivating
// or destroying an object ends without an exit; solid pairs report collisions.
TEST_F(ContactsTest, DisabledReceiversAndSilentEnds) {
    GameObject* m = Box("m", {0, 0, 0}, true, true);
    m->GetComponent<Recorder>()->SetEnabled(false);
    GameObject* s = Box("s", {0.5f, 0, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m enter s", "s enter m"}));

    m->GetComponent<Collider>()->enabled(false);
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    m->GetComponent<Collider>()->enabled(true);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m enter s", "s enter m"}));
    s->SetActive(false);
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    s->SetActive(true);
    StepFrame(kFixed);
    Take();
    Object::Destroy(s);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m stay s", "s stay m"}));  // destroyed at the end of that frame
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Contacts::PairCount(), 0);

    GameObject* wall = Box("wall", {0.6f, 0, 0});
    m->GetComponent<Collider>()->isTrigger(false);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m hit wall", "wall hit m"}));
    const Collision& c = wall->GetComponent<Recorder>()->lastCollision;
    EXPECT_EQ(c.collider, m->GetComponent<Collider>());
    EXPECT_EQ(c.rigidbody, m->GetComponent<Rigidbody>());
    EXPECT_FALSE(c.contacts.empty());
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m touch wall", "wall touch m"}));
    wall->transform()->SetPosition({5, 0, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m part wall", "wall part m"}));
}

// A pair belongs to the two colliders' world entries, not only to their ids: switched off and
// on again between two steps (a pool's return and reuse within one frame) it enters again; off,
// moved away and on again it ends silently, as any pair ended by a switch does.
TEST_F(ContactsTest, ASwitchBetweenStepsEntersAgainAndNeverExits) {
    GameObject* m = Box("m", {0, 0, 0}, true, true);
    GameObject* s = Box("s", {0.5f, 0, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"m enter s", "s enter m"}));

    struct Switch {
        const char* what;
        void (*run)(GameObject* m, GameObject* s);
    } switches[] = {
        {"collider off and on", [](GameObject* m, GameObject*) {
             m->GetComponent<Collider>()->enabled(false);
             m->GetComponent<Collider>()->enabled(true);
         }},
        {"object off and on", [](GameObject*, GameObject* s) {
             s->SetActive(false);
             s->SetActive(true);
         }},
        {"a query between off and on", [](GameObject*, GameObject* s) {
             s->SetActive(false);
             EXPECT_FALSE(s->GetComponent<Collider>()->IsInWorld());
             s->SetActive(true);
         }},
    };
    for (const Switch& sw : switches) {
        sw.run(m, s);
        StepFrame(kFixed);
        EXPECT_EQ(Take(), (Lines{"m enter s", "s enter m"})) << sw.what;
        StepFrame(kFixed);
        EXPECT_EQ(Take(), (Lines{"m stay s", "s stay m"})) << sw.what;
    }

    // Off, away and on again: the pair is gone without an exit, and nothing enters.
    auto* mc = m->GetComponent<Collider>();
    mc->enabled(false);
    m->transform()->SetPosition({5, 0, 0});
    mc->enabled(true);
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    m->transform()->SetPosition({0, 0, 0});
    StepFrame(kFixed);
    Take();
    s->SetActive(false);
    s->transform()->SetPosition({-5, 0, 0});
    s->SetActive(true);
    StepFrame(kFixed);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Contacts::PairCount(), 0);
}

// Re-parenting is seen at once: a collider whose ancestor moves under a body moves with that
// body, and a static collider that joins a body while it touches a kinematic trigger keeps its
// pair, the body's object hearing it from then on.
TEST_F(ContactsTest, ReparentingUnderABodyIsSeenAtOnce) {
    GameObject* body = Box("body", {20, 0, 0}, false, true);
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 0, 30});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(holder->transform(), false);
    auto* cc = child->AddComponent<SphereCollider>();
    EXPECT_EQ(cc->attachedRigidbody(), nullptr);
    holder->transform()->SetParent(body->transform());
    EXPECT_EQ(cc->attachedRigidbody(), body->GetComponent<Rigidbody>());
    holder->transform()->SetParent(nullptr);
    EXPECT_EQ(cc->attachedRigidbody(), nullptr);

    GameObject* s = Box("s", {0.5f, 0, 0});  // the lower id of the pair
    Box("t", {0, 0, 0}, true, true);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s enter t", "t enter s"}));
    s->transform()->SetParent(body->transform());
    for (int i = 0; i < 3; ++i) {
        StepFrame(kFixed);
        EXPECT_EQ(Take(), (Lines{"s stay t", "body stay t", "t stay s"})) << "step " << i;
    }
    s->transform()->SetParent(nullptr);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s stay t", "t stay s"}));

    // Two static colliders never pair; one whose grandparent joins the body does, and stops
    // again when the grandparent leaves.
    Box("w", {0, 0, -40}, true);
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(top->transform());
    GameObject* g = Box("g", {0, 0, -40});
    g->transform()->SetParent(mid->transform());
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s stay t", "t stay s"}));
    top->transform()->SetParent(body->transform());
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"w enter g", "g enter w", "body enter w", "s stay t", "t stay s"}));
    top->transform()->SetParent(nullptr);
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"s stay t", "t stay s", "w exit g", "g exit w"}));
    EXPECT_EQ(g->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

// A collider follows every write to its object's pose and its ancestors' (position, rotation,
// scale, a middle ancestor) made between two steps: the next step sees the pose the last write
// left, however many came before it.
TEST_F(ContactsTest, AStepSeesTheLastPoseOfEveryMovedAncestor) {
    Box("wall", {10, 0, 0});
    GameObject* rig = GameObject::Create("rig");
    rig->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* arm = GameObject::Create("arm");
    arm->transform()->SetParent(rig->transform(), false);
    GameObject* hand = GameObject::Create("hand");
    hand->transform()->SetParent(arm->transform(), false);
    hand->transform()->SetLocalPosition({0, 0, 5});
    hand->AddComponent<SphereCollider>()->isTrigger(true);
    hand->AddComponent<Recorder>()->log = &log;
    StepFrame(kFixed);
    EXPECT_EQ(Take(), Lines{});

    // Into the wall and out again before the step: nothing.
    rig->transform()->SetPosition({10, 0, -5});
    rig->transform()->SetPosition({5, 0, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), Lines{});

    // The rig turns: local +z is world +x, the hand is at (10, 0, 0).
    rig->transform()->SetEulerAngles({0, 90, 0});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"wall enter hand", "hand enter wall"}));

    // Scaled down, the hand is at (7.5, 0, 0) with a radius of 0.25.
    rig->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"wall exit hand", "hand exit wall"}));

    // The arm reaches out: the hand is back at (10, 0, 0).
    arm->transform()->SetLocalPosition({0, 0, 5});
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"wall enter hand", "hand enter wall"}));
}

// A character controller pairs as a body does: with a static trigger it stands in, without any
// Rigidbody on either side.
TEST_F(ContactsTest, ControllersPairLikeBodies) {
    GameObject* zone = Box("zone", {0, 1, 0}, true);
    auto* walker = GameObject::Create("walker");
    walker->AddComponent<CharacterController>();
    walker->AddComponent<Recorder>()->log = &log;
    StepFrame(kFixed);
    EXPECT_EQ(Take(), (Lines{"zone enter walker", "walker enter zone"}));
    Object::DestroyImmediate(zone);
}

// The record a solid contact hands its receivers lives only for the call: the step reuses its
// storage. Each side still gets its own contacts, pointing towards itself, step after step.
struct ContactKeeper : Behaviour {
    std::vector<std::size_t> counts;
    std::vector<float> normalX;
    std::vector<const Collision*> records;
    void OnCollisionStay(const Collision& c) override {
        counts.push_back(c.contacts.size());
        normalX.push_back(c.contacts.empty() ? 0.0f : c.contacts[0].normal.x);
        records.push_back(&c);
    }
};

TEST_F(ContactsTest, EachSideGetsItsOwnContactsFromAReusedRecord) {
    GameObject* left = Box("left", {0, 0, 0}, false, true);
    GameObject* right = Box("right", {0.9f, 0, 0});
    auto* l = left->AddComponent<ContactKeeper>();
    auto* r = right->AddComponent<ContactKeeper>();
    for (int i = 0; i < 4; ++i) StepFrame(kFixed);
    ASSERT_EQ(l->counts.size(), 3u);  // the first step entered
    ASSERT_EQ(r->counts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(l->counts[i], 0u);
        EXPECT_EQ(l->counts[i], l->counts[0]) << "contacts pile up at step " << i;
        EXPECT_EQ(r->counts[i], l->counts[i]);
        EXPECT_LT(l->normalX[i], 0.0f);  // from the right box towards the left one
        EXPECT_GT(r->normalX[i], 0.0f);
    }
    EXPECT_EQ(l->records[0], l->records[2]);  // the same record, step after step
}

}  // namespace
}  // namespace engine
