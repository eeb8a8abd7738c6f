// Component::As<T> (and so GetComponent) must give exactly what dynamic_cast gives, for every
// shape of class: interfaces at non-zero offsets, failed casts asked again, many targets on one
// class, and readers on several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    double second = 2;
};
struct INever {
    virtual ~INever() = default;
};

class Base : public Behaviour {};
// Interfaces before and after the component base, so their subobjects sit at offsets on both
// sides of it.
class Mixed : public IFirst, public Base, public ISecond {};
class Plain : public Behaviour {};

template <int N>
struct Tag {
    virtual ~Tag() = default;
};
template <int N>
class Tagged : public Behaviour, public Tag<N> {};

class ComponentCast : public engine::testing::EngineTest {};

template <class T>
void ExpectSameAsDynamicCast(Component* c) {
    for (int ask = 0; ask < 2; ++ask) {  // the first ask fills the memo, the second reads it
        EXPECT_EQ(c->As<T>(), dynamic_cast<T*>(c)) << typeid(T).name() << " ask " << ask;
        EXPECT_EQ(c->As<const T>(), dynamic_cast<const T*>(c)) << typeid(T).name() << " ask " << ask;
    }
}

TEST_F(ComponentCast, GivesWhatDynamicCastGivesForEveryKindOfTarget) {
    GameObject* go = GameObject::Create("mixed");
    Component* mixed = go->AddComponent<Mixed>();
    Component* plain = go->AddComponent<Plain>();
    Component* transform = go->transform();
    for (Component* c : {mixed, plain, transform}) {
        ExpectSameAsDynamicCast<Mixed>(c);
        ExpectSameAsDynamicCast<Base>(c);
        ExpectSameAsDynamicCast<Behaviour>(c);
        ExpectSameAsDynamicCast<IFirst>(c);
        ExpectSameAsDynamicCast<ISecond>(c);
        ExpectSameAsDynamicCast<INever>(c);
        ExpectSameAsDynamicCast<Plain>(c);
        ExpectSameAsDynamicCast<Transform>(c);
        ExpectSameAsDynamicCast<Component>(c);
    }
    // The interface sits away from the component base: the pointer is adjusted, not reused.
    EXPECT_NE(static_cast<void*>(mixed->As<ISecond>()), static_cast<void*>(mixed));
    EXPECT_EQ(mixed->As<ISecond>()->second, 2);
    EXPECT_EQ(mixed->As<IFirst>()->first, 1);

    // Through the object's lookups, a second object of the same class gets its own pointers.
    GameObject* other = GameObject::Create("other");
    auto* m2 = other->AddComponent<Mixed>();
    EXPECT_EQ(other->GetComponent<ISecond>(), static_cast<ISecond*>(m2));
    EXPECT_EQ(go->GetComponent<ISecond>(), dynamic_cast<ISecond*>(mixed));
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(other->GetComponent<Plain>(), nullptr);
}

template <int... N>
void AddAndAskAll(GameObject* go, std::integer_sequence<int, N...>) {
    std::vector<Component*> made{go->AddComponent<Tagged<N>>()...};
    // Every class is asked for every tag: one hit and many misses each, enough targets on one
    // class to make its table grow several times.
    for (Component* c : made) (ExpectSameAsDynamicCast<Tag<N>>(c), ...);
    for (Component* c : made) (ExpectSameAsDynamicCast<Tagged<N>>(c), ...);
}

TEST_F(ComponentCast, ManyTargetsOnOneClassStayRight) {
    GameObject* go = GameObject::Create("tags");
    AddAndAskAll(go, std::make_integer_sequence<int, 40>{});
}

template <int... N>
bool NoTagOn(Component* c, std::integer_sequence<int, N...>) {
    return ((c->As<Tag<N + 100>>() == nullptr) && ...);
}

// Threads ask while others add targets (and so grow the table under the readers).
TEST_F(ComponentCast, ReadersOnSeveralThreadsAgree) {
    GameObject* go = GameObject::Create("shared");
    Component* mixed = go->AddComponent<Mixed>();
    ISecond* expected = dynamic_cast<ISecond*>(mixed);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                if (mixed->As<ISecond>() != expected || mixed->As<INever>() != nullptr || mixed->As<Plain>() != nullptr)
                    ++wrong;
                if (!NoTagOn(mixed, std::make_integer_sequence<int, 48>{})) ++wrong;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
