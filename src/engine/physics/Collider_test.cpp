#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

const Vector3 kDown(0, -1, 0);

class ColliderOnObject : public engine::testing::EngineTest {
protected:
    // A unit box collider on a new object at `at`.
    BoxCollider* Box(const char* name, Vector3 at, GameObject** out = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        if (out) *out = go;
        return go->AddComponent<BoxCollider>();
    }
    // What a ray straight down from (x, 10, z) hits first, or null.
    static Collider* HitDown(float x, float z, int mask = LayerMask::kDefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, z}, kDown, &hit, 100, mask) ? hit.collider : nullptr;
    }
};

}  // namespace

TEST_F(ColliderOnObject, QueriesSeeTransformWritesAtOnce) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    EXPECT_EQ(HitDown(0, 0), box);

    go->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(HitDown(0, 0), nullptr);
    EXPECT_EQ(HitDown(5, 0), box);

    // A parent's move, rotation and scale reach the child's collider too.
    GameObject* parent = GameObject::Create("parent");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({1, 0, 0});
    parent->transform()->SetPosition({0, 0, 20});
    EXPECT_EQ(HitDown(1, 20), box);
    parent->transform()->SetEulerAngles({0, 90, 0});  // local +x now points to world -z
    EXPECT_EQ(HitDown(0, 19), box);
    parent->transform()->SetLocalScale({4, 4, 4});
    EXPECT_FLOAT_EQ(box->bounds().size().x, 4);
    EXPECT_EQ(HitDown(0, 16), box);

    // Moves too small for the approximate vector equality still count.
    go->transform()->SetParent(nullptr);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(HitDown(1, 0), box);
    go->transform()->SetPosition({1.000005f, 0, 0});
    EXPECT_FLOAT_EQ(box->bounds().center.x, 1.000005f);
}

// A pose write walks only the branches that hold a collider: colliders deep below a moved
// object, under siblings with none, and moved in and out of such branches, still follow.
TEST_F(ColliderOnObject, CollidersDeepInAHierarchyFollowEveryAncestorAcrossReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* bare = GameObject::Create("bare");  // a branch with no collider
    bare->transform()->SetParent(root->transform(), false);
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(root->transform(), false);
    GameObject* leaf;
    BoxCollider* box = Box("crate", {0, 0, 0}, &leaf);
    leaf->transform()->SetParent(mid->transform(), false);
    root->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(HitDown(3, 0), box);

    // Into the bare branch: moving that branch now moves the box; moving the old one does not.
    leaf->transform()->SetParent(bare->transform(), false);
    bare->transform()->SetLocalPosition({0, 0, 4});
    EXPECT_EQ(HitDown(3, 4), box);
    mid->transform()->SetLocalPosition({0, 0, -8});
    EXPECT_EQ(HitDown(3, 4), box);

    // A second collider in the same branch, one taken away again, and the branch cut off.
    GameObject* other;
    BoxCollider* second = Box("second", {0, 0, 0}, &other);
    other->transform()->SetParent(bare->transform(), false);
    other->transform()->SetLocalPosition({10, 0, 0});
    Object::DestroyImmediate(second);
    root->transform()->SetPosition({-6, 0, 0});
    EXPECT_EQ(HitDown(-6, 4), box);
    bare->transform()->SetParent(nullptr, true);
    root->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(HitDown(-6, 4), box);
    bare->transform()->SetPosition({1, 0, 1});
    EXPECT_EQ(HitDown(1, 1), box);
}

TEST_F(ColliderOnObject, InTheWorldOnlyWhileEnabledAndActiveInHierarchy) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    GameObject* parent = GameObject::Create("parent");
    go->transform()->SetParent(parent->transform());

    struct Step {
        bool enabled, self, parent, inWorld;
    } steps[] = {{true, true, true, true},   {false, true, true, false}, {true, true, false, false},
                 {true, false, true, false}, {true, true, true, true},   {false, false, false, false},
                 {true, true, true, true}};
    for (const auto& s : steps) {
        box->enabled(s.enabled);
        go->SetActive(s.self);
        parent->SetActive(s.parent);
        EXPECT_EQ(box->IsInWorld(), s.inWorld) << s.enabled << s.self << s.parent;
        EXPECT_EQ(HitDown(0, 0) == box, s.inWorld) << s.enabled << s.self << s.parent;
    }

    // A move made while out of the world is where it comes back.
    go->SetActive(false);
    go->transform()->SetPosition({7, 0, 0});
    go->SetActive(true);
    EXPECT_EQ(HitDown(7, 0), box);
    EXPECT_EQ(HitDown(0, 0), nullptr);
}

TEST_F(ColliderOnObject, FollowsTheObjectsLayerAndIgnoresHandPushedState) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    go->SetLayer(9);
    EXPECT_EQ(box->layer(), 9);
    EXPECT_EQ(HitDown(0, 0, 1 << 9), box);
    EXPECT_EQ(HitDown(0, 0, 1 << 0), nullptr);

    // The object is the truth: setters meant for object-less colliders change nothing.
    box->SetLayer(3);
    box->SetActiveInHierarchy(false);
    box->SetPlacement({50, 0, 0}, Quaternion::identity, {1, 1, 1});
    EXPECT_EQ(box->layer(), 9);
    EXPECT_EQ(HitDown(0, 0, 1 << 9), box);
}

TEST_F(ColliderOnObject, OverlapOrderIsCreationOrder) {
    // Made in the order b, a, c; placed so that their positions would give another order.
    BoxCollider* b = Box("b", {2, 0, 0});
    BoxCollider* a = Box("a", {-2, 0, 0});
    BoxCollider* c = Box("c", {0, 0, 0});
    std::array<Collider*, 3> found{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, found), 3);
    EXPECT_EQ(found[0], b);
    EXPECT_EQ(found[1], a);
    EXPECT_EQ(found[2], c);
    EXPECT_LT(b->GetInstanceID(), a->GetInstanceID());

    // A full buffer keeps the first ones in that order.
    std::array<Collider*, 2> two{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, two), 2);
    EXPECT_EQ(two[0], b);
    EXPECT_EQ(two[1], a);
}

TEST_F(ColliderOnObject, DestroyedObjectsAndCollidersLeaveTheWorld) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    GameObject* other;
    BoxCollider* second = Box("other", {5, 0, 0}, &other);
    ASSERT_EQ(HitDown(0, 0), box);

    Object::Destroy(go);
    EXPECT_EQ(HitDown(0, 0), box);  // alive until the end of the frame
    StepFrame();
    EXPECT_EQ(HitDown(0, 0), nullptr);

    Object::Destroy(second);
    StepFrame();
    EXPECT_EQ(HitDown(5, 0), nullptr);
    // The object lives on and keeps moving without a collider to follow.
    other->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(HitDown(0, 0), nullptr);
    BoxCollider* again = other->AddComponent<BoxCollider>();
    EXPECT_EQ(HitDown(0, 0), again);
}

// Several colliders on one object each follow it, and one going away leaves the rest following.
TEST_F(ColliderOnObject, EveryColliderOfAnObjectFollowsItsMovesAndActivity) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->center({3, 0, 0});
    go->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(HitDown(10, 0), box);
    EXPECT_EQ(HitDown(13, 0), sphere);

    go->SetActive(false);
    EXPECT_EQ(HitDown(10, 0), nullptr);
    EXPECT_EQ(HitDown(13, 0), nullptr);
    go->SetActive(true);
    EXPECT_EQ(HitDown(10, 0), box);
    EXPECT_EQ(HitDown(13, 0), sphere);

    Object::Destroy(box);
    StepFrame();
    go->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(HitDown(10, 0), nullptr);
    EXPECT_EQ(HitDown(20, 0), nullptr);
    EXPECT_EQ(HitDown(23, 0), sphere);
    go->SetActive(false);
    EXPECT_EQ(HitDown(23, 0), nullptr);
}

TEST_F(ColliderOnObject, ObjectsOfADormantBuildJoinWhenTheSceneActivates) {
    Collider* seenInAwake = nullptr;
    LoadScene([&](Scene) {
        GameObject* floor = GameObject::Create("floor");
        floor->AddComponent<BoxCollider>()->size({10, 1, 10});
        // Not active yet while the build is open.
        seenInAwake = HitDown(0, 0);
    });
    EXPECT_EQ(seenInAwake, nullptr);
    Collider* hit = HitDown(0, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), "floor");
}

// Switched off and on again, a collider takes back its world entry (no new one is made) at the
// pose its object has now; queries, contacts and the controller never see it while it is off.
// A shape or scale change while off makes a fresh entry of the new shape.
TEST_F(ColliderOnObject, ReenteringTakesBackItsEntryUnlessTheShapeChanged) {
    GameObject* go;
    BoxCollider* box = Box("crate", {0, 0, 0}, &go);
    ASSERT_TRUE(box->IsInWorld());
    const PhysicsBody* entry = box->body();
    const int bodies = Physics::World().BodyCount();
    std::array<Collider*, 4> found{};

    go->SetActive(false);
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_EQ(Physics::World().BodyCount(), bodies - 1);
    EXPECT_EQ(HitDown(0, 0), nullptr);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, found), 0);
    go->transform()->SetPosition({5, 0, 0});
    go->SetActive(true);
    EXPECT_TRUE(box->IsInWorld());  // catches up
    EXPECT_EQ(box->body(), entry);
    EXPECT_EQ(Physics::World().BodyCount(), bodies);
    EXPECT_EQ(HitDown(0, 0), nullptr);
    EXPECT_EQ(HitDown(5, 0), box);

    struct Change {
        const char* what;
        void (*apply)(GameObject*, BoxCollider*);
        float reach;  // half width seen by a ray from above after the change
    } changes[] = {
        {"size", [](GameObject*, BoxCollider* b) { b->size({4, 1, 4}); }, 2},
        {"scale", [](GameObject* g, BoxCollider*) { g->transform()->SetLocalScale({2, 1, 2}); }, 4},
    };
    for (const auto& c : changes) {
        go->SetActive(false);
        c.apply(go, box);
        go->SetActive(true);
        EXPECT_TRUE(box->IsInWorld()) << c.what;
        EXPECT_EQ(HitDown(5 + c.reach - 0.1f, 0), box) << c.what;
        EXPECT_EQ(HitDown(5 + c.reach + 0.1f, 0), nullptr) << c.what;
        EXPECT_EQ(Physics::World().BodyCount(), bodies) << c.what;
    }
}

TEST_F(ColliderOnObject, AReservedEntryIsTakenAtTheShapeAndPlaceOfTheFirstEntry) {
    // A pooled collider made switched off: its entry is made ahead and taken on the first
    // entry, at the shape and place of that moment.
    auto dormant = [](const char* name, GameObject** out) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        *out = go;
        return go->AddComponent<BoxCollider>();
    };
    GameObject* go;
    BoxCollider* box = dormant("pooled", &go);
    ASSERT_FALSE(box->IsInWorld());
    box->ReserveWorldEntry();
    EXPECT_FALSE(box->IsInWorld());
    const int bodies = Physics::World().BodyCount();
    EXPECT_EQ(HitDown(0, 0), nullptr);

    go->transform()->SetPosition({-8, 0, 0});
    box->size({2, 1, 2});
    go->SetActive(true);
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_EQ(Physics::World().BodyCount(), bodies + 1);
    EXPECT_EQ(HitDown(-8.9f, 0), box);
    EXPECT_EQ(HitDown(-6.9f, 0), nullptr);
    const PhysicsBody* entry = box->body();
    go->SetActive(false);
    box->ReserveWorldEntry();  // it has its entry (kept aside): nothing more is made
    go->SetActive(true);
    EXPECT_TRUE(box->IsInWorld());  // catches up
    EXPECT_EQ(box->body(), entry);

    // One reserved and destroyed before it ever entered leaves the world as it was.
    GameObject* gone;
    BoxCollider* never = dormant("never", &gone);
    never->ReserveWorldEntry();
    const int before = Physics::World().BodyCount();
    Object::DestroyImmediate(gone);
    EXPECT_EQ(Physics::World().BodyCount(), before);
    EXPECT_EQ(HitDown(0, 0), nullptr);
}
