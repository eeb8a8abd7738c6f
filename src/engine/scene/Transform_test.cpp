/*
 * Checks pose arithmetic, parenting and change tracking on real game objects, with numbers small
 * enough to follow by hand. The tests build small hierarchies, write poses through the setters and
 * read them back, so local and world values are checked against each other through the parent
 * chain. Within a test, later expectations often rest on earlier writes, so reordering steps
 * changes the expected numbers.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TransformTest : public engine::testing::EngineTest {};

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto* p = GameObject::Create("p")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    auto* c = GameObject::Create("c")->transform();
    c->SetPosition({10, 0, 4});
    // The world offset from p is (0, 0, 4); undoing the yaw gives (-4, 0, 0) and dividing by the
    // scale of 2 gives (-2, 0, 0). For the world scale to stay 1, the local scale has to become
    // 0.5.
    c->SetParent(p, true);
    EXPECT_EQ(c->position(), Vector3(10, 0, 4));
    EXPECT_EQ(c->localPosition(), Vector3(-2, 0, 0));  // +z in world is -x under a 90° yaw
    EXPECT_EQ(c->lossyScale(), Vector3(1, 1, 1));
    auto* d = GameObject::Create("d")->transform();
    d->SetLocalPosition({0, 0, 1});
    // Keeping the local pose moves d in the world: (0, 0, 1) scales to (0, 0, 2), turns to (2, 0,
    // 0) and lands on p's (10, 0, 0).
    d->SetParent(p, false);
    EXPECT_EQ(d->localPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(d->position(), Vector3(12, 0, 0));
    d->SetParent(nullptr);
    EXPECT_EQ(d->position(), Vector3(12, 0, 0));
    EXPECT_EQ(d->gameObject()->scene(), p->gameObject()->scene());
}

TEST_F(TransformTest, ConversionsRoundTrip) {
    auto* p = GameObject::Create("p")->transform();
    p->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(30, 45, 10));
    p->SetLocalScale({1, 3, 2});
    auto* c = GameObject::Create("c")->transform();
    c->SetParent(p, false);
    c->SetLocalPosition({0.5f, -1, 2});
    Vector3 v(0.3f, 0.7f, -1.1f);
    EXPECT_EQ(c->InverseTransformPoint(c->TransformPoint(v)), v);
    EXPECT_EQ(c->InverseTransformVector(c->TransformVector(v)), v);
    EXPECT_EQ(c->InverseTransformDirection(c->TransformDirection(v)), v);
    EXPECT_EQ(c->TransformPoint(Vector3::zero), c->position());
    EXPECT_EQ(c->localToWorldMatrix().MultiplyPoint3x4(v), c->TransformPoint(v));
}

TEST_F(TransformTest, MovesAndAxes) {
    auto* t = GameObject::Create("t")->transform();
    t->Rotate(0, 90, 0);
    EXPECT_EQ(t->forward(), Vector3::right);
    // After the yaw the object's own z axis points along world x, so the same (0, 0, 2) changes x
    // here and z in the world-space call below.
    t->Translate(0, 0, 2);  // self space
    EXPECT_EQ(t->position(), Vector3(2, 0, 0));
    t->Translate(0, 0, 2, Space::World);
    EXPECT_EQ(t->position(), Vector3(2, 0, 2));
    t->LookAt(Vector3(2, 0, 10));
    EXPECT_EQ(t->forward(), Vector3::forward);
    EXPECT_EQ(t->up(), Vector3::up);
}

// hasChanged: set on a new transform and by hand, cleared by hand, and set again by a pose
// write to the transform or any ancestor after the clear, re-parenting included.
TEST_F(TransformTest, HasChangedFollowsWritesAboveAndBelow) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid")->transform();
    auto* leaf = GameObject::Create("leaf")->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    mid->SetParent(root);
    leaf->SetParent(mid);
    EXPECT_TRUE(leaf->hasChanged());
    // The cases share one hierarchy and keep their effects; only the flags are reset between them.
    // The re-parenting has to come last: it puts mid under elsewhere, which would then no longer
    // be unrelated to mid and leaf.
    struct Case {
        const char* what;
        void (*act)(Transform* root, Transform* mid, Transform* leaf, Transform* elsewhere);
        bool root, mid, leaf;
    } cases[] = {
        {"nothing", [](Transform*, Transform*, Transform*, Transform*) {}, false, false, false},
        {"leaf moved", [](Transform*, Transform*, Transform* l, Transform*) { l->SetLocalPosition({1, 0, 0}); }, false,
         false, true},
        {"root rotated", [](Transform* r, Transform*, Transform*, Transform*) { r->SetEulerAngles({0, 30, 0}); }, true,
         true, true},
        {"mid scaled", [](Transform*, Transform* m, Transform*, Transform*) { m->SetLocalScale({2, 2, 2}); }, false,
         true, true},
        {"an unrelated object moved",
         [](Transform*, Transform*, Transform*, Transform* e) { e->SetPosition({5, 0, 0}); }, false, false, false},
        {"set by hand on mid", [](Transform*, Transform* m, Transform*, Transform*) { m->SetHasChanged(true); },
         false, true, false},
        {"mid re-parented", [](Transform*, Transform* m, Transform*, Transform* e) { m->SetParent(e); }, false, true,
         true},
    };
    for (const Case& c : cases) {
        // Clearing records the current pose version and only a greater stamp counts, so earlier
        // cases' writes stop showing. It also drops a flag set by hand.
        for (Transform* t : {root, mid, leaf}) t->SetHasChanged(false);
        c.act(root, mid, leaf, elsewhere);
        EXPECT_EQ(root->hasChanged(), c.root) << c.what;
        EXPECT_EQ(mid->hasChanged(), c.mid) << c.what;
        EXPECT_EQ(leaf->hasChanged(), c.leaf) << c.what;
    }
    // Under its new parent, that parent's moves reach the leaf.
    leaf->SetHasChanged(false);
    elsewhere->SetPosition({6, 0, 0});
    EXPECT_TRUE(leaf->hasChanged());
}

TEST_F(TransformTest, SiblingOrderAndChangeTracking) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetParent(p);
    b->SetParent(p);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("a"), a);
    EXPECT_EQ(p->GetSiblingIndex(), 0);  // roots are ordered in their scene
    a->SetHasChanged(false);
    uint64_t before = Transform::PoseVersion();
    p->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(a->hasChanged());
    EXPECT_GT(Transform::PoseVersion(), before);
    a->SetParent(a->transform());  // no-op
    b->SetParent(p);
    // Upward walks such as those in position() and hasChanged() end only at a null parent, so a
    // cycle would keep them running forever.
    p->SetParent(a);  // into its own child: refused
    EXPECT_EQ(p->parent(), nullptr);
}

}  // namespace
