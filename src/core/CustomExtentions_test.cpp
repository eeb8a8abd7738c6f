/*
 * Checks the vector helpers, random picks and transform searches by comparing results with values
 * worked out by hand or replayed from the same random seed. The plain tests need no scene. Those
 * built on SceneSearches make small trees of named objects, run a search from the root and compare
 * the names found, so a wrong order fails as surely as a wrong member. The searches append to
 * their list, so a test that reuses one clears it between runs.
 */
#include "core/CustomExtentions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ExtArr.h"
#include "core/FloatRange.h"
#include "support/EngineTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Compares with the float tolerance of EXPECT_FLOAT_EQ, a few units in the last place. The checks
// are non-fatal, so one failure still reports the other components.
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}
}  // namespace

TEST(CustomExtentions, ComponentEdits) {
    Vector3 v(1, 2, 3);
    // Each row works on the same v, since the helpers take it by value and return a new vector.
    // The row's name goes into the trace, because ExpectVec alone would not say which helper
    // failed.
    struct Case {
        const char* what;
        Vector3 got, expect;
    } cases[] = {
        {"IgnoreY", CustomExtentions::IgnoreY(v), {1, 0, 3}},   {"IgnoreX", CustomExtentions::IgnoreX(v), {0, 2, 3}},
        {"IgnoreZ", CustomExtentions::IgnoreZ(v), {1, 2, 0}},   {"ChangeY", CustomExtentions::ChangeY(v, 9), {1, 9, 3}},
        {"ChangeZ", CustomExtentions::ChangeZ(v, 9), {1, 2, 9}}, {"AddX", CustomExtentions::AddX(v, 0.5f), {1.5f, 2, 3}},
        {"AddY", CustomExtentions::AddY(v, -2), {1, 0, 3}},     {"AddZ", CustomExtentions::AddZ(v, 1), {1, 2, 4}},
        {"ToVector3", CustomExtentions::ToVector3(Vector2(4, 5)), {4, 0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectVec(c.got, c.expect);
    }
    auto w = CustomExtentions::AddW(v, 7);
    EXPECT_EQ(w.w, 7);
    EXPECT_EQ(w.z, 3);
    EXPECT_EQ(CustomExtentions::ToInt(true), 1);
    EXPECT_EQ(CustomExtentions::ToInt(false), 0);
}

TEST(CustomExtentions, RandomizeDirection) {
    // With range 0 each draw has equal bounds and gives back the component itself. The length of
    // (0, 3, 4) is 5, hence 0.6 and 0.8.
    ExpectVec(CustomExtentions::RandomizeDirection({0, 3, 4}, 0), {0, 0.6f, 0.8f});
    // Length 0 is not above 1e-5, so the zero vector comes back instead of a division by zero.
    ExpectVec(CustomExtentions::RandomizeDirection({0, 0, 0}, 0), {0, 0, 0});
    engine::Random::InitState(7);
    Vector3 got = CustomExtentions::RandomizeDirection({1, 0, 0}, 0.5f);
    // Seeding again with 7 repeats the sequence, so the three draws below match those inside the
    // call only if they are made in the order x, y, z with the same bounds: 1 - 0.5 to 1 + 0.5 for
    // x, -0.5 to 0.5 for the others.
    engine::Random::InitState(7);
    float x = engine::Random::Range(0.5f, 1.5f);
    float y = engine::Random::Range(-0.5f, 0.5f);
    float z = engine::Random::Range(-0.5f, 0.5f);
    float len = std::sqrt(x * x + y * y + z * z);
    ExpectVec(got, {x / len, y / len, z / len});
}

TEST(ExtArr, GetRandomDrawsOneIndexAndFailsOnEmpty) {
    std::vector<int> items = {10, 20, 30};
    engine::Random::InitState(3);
    int got = ExtArr::GetRandom(items);
    // The second seeding replays the draw. It matches only if GetRandom asks for exactly one
    // index, with the array's size 3 as the upper bound.
    engine::Random::InitState(3);
    EXPECT_EQ(got, items[engine::Random::Range(0, 3)]);
    // No index can be below a size of 0, so the bounds check throws whatever number is drawn.
    EXPECT_THROW(ExtArr::GetRandom(std::vector<int>{}), engine::IndexOutOfRangeException);
}

TEST(FloatRange, RandomValueStaysInItsRange) {
    // No seed is set, as the bounds must hold for whatever numbers come up.
    Common::FloatRange r{2, 3};
    for (int i = 0; i < 100; ++i) {
        float v = r.RandomValue();
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 3);
    }
    EXPECT_EQ((Common::FloatRange{5, 5}).RandomValue(), 5);
}

namespace {

// A component to look for; Other is a second type the searches must tell apart.
struct Mark : engine::Behaviour {};
struct Other : engine::Behaviour {};

class SceneSearches : public engine::testing::EngineTest {
protected:
    // Children are expected in the order they are made, so the order of the Make calls in a test
    // fixes the order of its expected names.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr, bool marked = true) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        if (marked) go->AddComponent<Mark>();
        return go;
    }
    static std::vector<std::string> Names(const std::vector<Mark*>& found) {
        std::vector<std::string> out;
        for (Mark* m : found) out.push_back(m->gameObject()->name());
        return out;
    }
};

using NameList = std::vector<std::string>;

}  // namespace

TEST_F(SceneSearches, WalkOrderAndTheActiveTests) {
    //  root (marked, never examined)
    //    a            active
    //      a1         active, under an active parent
    //    b            inactive
    //      b1         active child of an inactive parent
    //      b2         inactive
    //    c            active, no Mark (an Other instead)
    //      c1         active
    auto* root = Make("root");
    auto* a = Make("a", root);
    Make("a1", a);
    auto* b = Make("b", root);
    Make("b1", b);
    Make("b2", b)->SetActive(false);
    // Only b's own flag changes. b1 keeps its active flag, which is what the searches read, so it
    // is still found under an inactive parent.
    b->SetActive(false);
    auto* c = Make("c", root, false);
    c->AddComponent<Other>();
    Make("c1", c);

    std::vector<Mark*> found;
    CustomExtentions::FindObjects(root->transform(), found);
    // b is left out but still descended into, which yields b1. c has no Mark, yet the walk goes
    // through it to c1.
    EXPECT_EQ(Names(found), (NameList{"a", "a1", "b1", "c1"}));

    struct Case {
        bool findInactive;
        // b sits directly below the root, at depth 0, so findInactive lets it in. b2 is at depth 1
        // and stays out.
        NameList expect;
    } cases[] = {{false, {"a", "a1", "b1", "c1"}}, {true, {"a", "a1", "b", "b1", "c1"}}};
    for (const auto& k : cases) {
        found.clear();
        CustomExtentions::FindComponents(root->transform(), found, k.findInactive);
        // The inactive grandchild b2 never counts, whatever findInactive says.
        EXPECT_EQ(Names(found), k.expect) << k.findInactive;
    }

    // Appends to what the list already holds.
    CustomExtentions::FindObjects(a->transform(), found);
    EXPECT_EQ(found.back()->gameObject()->name(), "a1");

    Mark* first = nullptr;
    CustomExtentions::FindObject(root->transform(), first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "a");
    // c1 has no children. The earlier hit in `first` must be overwritten with null, not left
    // standing.
    CustomExtentions::FindObject(c->transform()->GetChild(0), first);
    EXPECT_EQ(first, nullptr);

    found.clear();
    CustomExtentions::FindObjects<Mark>(nullptr, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(SceneSearches, ByLayer) {
    auto* root = Make("root");
    auto* a = Make("a", root);
    auto* a1 = Make("a1", a);
    auto* b = Make("b", root);
    auto* hidden = Make("hidden", b);
    // a keeps its own layer and is not listed, but a1 below it is: the layer test filters what is
    // collected, not where the walk goes. hidden has the right layer and fails on its active flag.
    a1->SetLayer(8);
    b->SetLayer(8);
    hidden->SetLayer(8);
    hidden->SetActive(false);
    std::vector<Mark*> found;
    CustomExtentions::FindComponentsOfLayer(root->transform(), found, 8);
    EXPECT_EQ(Names(found), (NameList{"a1", "b"}));
}

TEST_F(SceneSearches, PositionsAndTurnsAboutTheVerticalAxis) {
    auto* p = Make("p");
    auto* q = Make("q", p);
    p->transform()->SetPosition({1, 2, 3});
    q->transform()->SetLocalPosition({0, 0, 1});
    // The child is passed first to show that the input order is kept. Its local offset (0, 0, 1)
    // on a parent at (1, 2, 3) gives (1, 2, 4).
    auto positions = CustomExtentions::ToPosition({q->transform(), p->transform()});
    ASSERT_EQ(positions.size(), 2u);
    ExpectVec(positions[0], {1, 2, 4});
    ExpectVec(positions[1], {1, 2, 3});

    // Pitch and roll stay; the yaw follows the direction's horizontal heading, whatever its height.
    p->transform()->SetEulerAngles({20, 0, 10});
    CustomExtentions::RotateY(p->transform(), {1, 5, 0});
    engine::Vector3 e = p->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // Adding 360 and taking the remainder makes equal turns compare equal: -90 and 270 both become
    // 270.
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f),
                engine::Quaternion::LookRotation({1, 5, 0}).eulerAngles().y, 1e-3);
    CustomExtentions::RotateY(p->transform(), {0, 0, -1});
    EXPECT_NEAR(p->transform()->eulerAngles().y, 180, 1e-3);
}
