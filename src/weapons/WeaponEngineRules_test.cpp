// The engine rules the guns, holsters and the shared gun pool lean on, each pinned on a probe.
#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class WeaponEngineRules : public engine::testing::EngineTest {};

TEST_F(WeaponEngineRules, SetParentKeepsTheWorldPoseAndAPoseCopiesWhole) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition(Vector3(4, 0, 0));
    holder->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    holder->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetPosition(Vector3(1, 2, 3));
    // The holder is moved, turned and doubled in scale, so a reparenting that kept the local
    // values instead would put the gun somewhere else.
    gun->transform()->SetParent(holder->transform());
    EXPECT_EQ(gun->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(gun->transform()->parent(), holder->transform());

    GameObject* pivot = GameObject::Create("Pivot");
    // With false the pivot keeps its local values and so takes on the holder's pose; its own
    // offset and turn then make a world pose worth copying.
    pivot->transform()->SetParent(holder->transform(), false);
    pivot->transform()->SetLocalPosition(Vector3(0, 1, 1));
    pivot->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    // Position and rotation are handed over in world space, so the gun matches the pivot without
    // being its child.
    gun->transform()->SetPositionAndRotation(pivot->transform()->position(), pivot->transform()->rotation());
    EXPECT_EQ(gun->transform()->position(), pivot->transform()->position());
    EXPECT_TRUE(gun->transform()->rotation() == pivot->transform()->rotation());
    // localScale is the gun's own: zero hides it under any parent, one restores it.
    gun->transform()->SetLocalScale(Vector3::zero);
    EXPECT_EQ(gun->transform()->lossyScale(), Vector3::zero);
    gun->transform()->SetLocalScale(Vector3::one);
    EXPECT_EQ(gun->transform()->localScale(), Vector3::one);
}

// Not an engine type itself, so a lookup by it has to go through what each component derives from.
struct IProbe {
    virtual ~IProbe() = default;
    virtual int Id() = 0;
};
struct Plain : engine::Behaviour {};
struct ProbeA : engine::Behaviour, IProbe {
    int Id() override { return 1; }
};
struct ProbeB : engine::Behaviour, IProbe {
    int Id() override { return 2; }
};

// Plain comes first but lacks the interface and is passed over; ProbeB, added before ProbeA,
// answers with 2 although it is disabled.
TEST_F(WeaponEngineRules, GetComponentOfAnInterfaceGivesTheFirstInComponentOrder) {
    GameObject* go = GameObject::Create("Gun");
    EXPECT_EQ(go->GetComponent<IProbe>(), nullptr);
    go->AddComponent<Plain>();
    go->AddComponent<ProbeB>()->SetEnabled(false);  // disabled components count too
    go->AddComponent<ProbeA>();
    ASSERT_NE(go->GetComponent<IProbe>(), nullptr);
    EXPECT_EQ(go->GetComponent<IProbe>()->Id(), 2);
}

struct Counting : engine::Behaviour {
    int awakes = 0;
    void Awake() override { awakes++; }
};

// The child is active itself but sits under an inactive parent, so Awake waits. The parent's first
// activation runs it, and switching the parent off and on again leaves the count at 1.
TEST_F(WeaponEngineRules, AnInactiveObjectDefersItsCreationStepToItsFirstActivation) {
    GameObject* parent = GameObject::Create("Pool");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Gun");
    child->transform()->SetParent(parent->transform(), false);
    auto* c = child->AddComponent<Counting>();
    EXPECT_EQ(c->awakes, 0);
    parent->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
}

TEST_F(WeaponEngineRules, AnObjectKeptAcrossLoadsSurvivesLaterLoadsAndLoadsAreAnnounced) {
    int loads = 0;
    engine::SceneManager::sceneLoaded.Add([&](engine::Scene, engine::LoadSceneMode) { loads++; });
    LoadScene([](engine::Scene) { GameObject::Create("SceneThing"); });
    GameObject* kept = GameObject::Create("Kept");
    engine::Object::DontDestroyOnLoad(kept);
    engine::Handle<GameObject> handle(kept);
    LoadScene([](engine::Scene) {});
    EXPECT_EQ(loads, 2);
    EXPECT_NE(handle.Get(), nullptr);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
    // The scene's own object being gone shows that the second load did clear the scene, so Kept
    // survived because of its mark.
    EXPECT_EQ(GameObject::Find("SceneThing"), nullptr);
}

// The first raise runs both handlers although the first one clears the list on its way, giving
// "ab"; the second raise finds no handlers and adds nothing. What a later handler captures must
// therefore stay valid until the raise ends.
TEST_F(WeaponEngineRules, ClearDropsEveryHandlerButTheRaiseUnderWayFinishes) {
    engine::Event<float> angle;
    std::string heard;
    angle.Add([&](float) {
        heard += "a";
        angle.Clear();
    });
    angle.Add([&](float) { heard += "b"; });
    angle.Raise(1);
    angle.Raise(2);
    EXPECT_EQ(heard, "ab");
    EXPECT_FALSE(angle.HasListeners());
}

}  // namespace
