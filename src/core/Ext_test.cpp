/*
 * Checks the shared helpers at their edges: wrapped bit numbers, strict range limits, neighbouring
 * removals and single-item shuffles. Shuffle is tested by replaying its draws on a second
 * generator with the same seed, which works because Ext::rand() returns a reference that can be
 * assigned to. The path and viewport tests need engine objects and so use fixtures.
 */
#include "core/Ext.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using Common::Ext;

TEST(Ext, BitsWrapTheBitNumberModulo32) {
    // The bit number is masked with 31: 33 becomes 1, giving mask 2, and -1 becomes 31, the sign
    // bit, giving INT32_MIN. Clearing bit 0 of -1 leaves -2. The rows with 5 (binary 101) set a
    // bit already on and clear one already off, so nothing changes.
    struct Case {
        int value, bit;
        bool on;
        int expect;
    } cases[] = {{0, 33, true, 2},         {0, 1, true, 2},    {2, 33, false, 0}, {0, 31, true, INT32_MIN},
                 {0, -1, true, INT32_MIN}, {-1, 0, false, -2}, {5, 2, true, 5},   {5, 1, false, 5}};
    for (const auto& c : cases) {
        int v = c.value;
        Ext::SetBit(v, c.bit, c.on);
        EXPECT_EQ(v, c.expect) << c.value << " bit " << c.bit;
        EXPECT_EQ(Ext::IsBitSet(v, c.bit), c.on);
    }
    // Just the low eight bits survive, so 256 wraps to 0 and -1 becomes 255.
    EXPECT_EQ(Ext::ToByte(0x1FF), 0xFF);
    EXPECT_EQ(Ext::ToByte(-1), 0xFF);
    EXPECT_EQ(Ext::ToByte(256), 0);
}

TEST(Ext, RangeTestsAreStrict) {
    EXPECT_FALSE(Ext::IsInRange01(0));
    EXPECT_FALSE(Ext::IsInRange01(1));
    EXPECT_TRUE(Ext::IsInRange01(0.5f));
    EXPECT_FALSE(Ext::IsMoreThan0(0));
    EXPECT_TRUE(Ext::IsMoreThan0(1e-30f));
}

TEST(Ext, RemoveWhereRetestsTheSameIndexAfterARemoval) {
    std::vector<int> list = {1, 2, 2, 3, 2, 4, 2};
    int tests = 0;
    Ext::RemoveWhere(list, [&](int v) {
        ++tests;
        return v == 2;
    });
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4}));
    // Seven items take seven tests: a removal moves the next item into the same index, where it is
    // tested in turn. Stepping on after a removal would skip the second of the two neighbouring
    // 2s.
    EXPECT_EQ(tests, 7);
}

TEST(Ext, SwapVariablesAndListItems) {
    std::string a = "a", b = "b";
    Ext::Swap(a, b);
    EXPECT_EQ(a + b, "ba");
    std::vector<int> list = {1, 2, 3};
    Ext::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST(Ext, ShuffleFollowsTheDrawsAndSkipsSingleItems) {
    // Assigning through the reference reseeds the generator that Shuffle itself uses.
    Ext::rand() = engine::SystemRandom(42);
    std::vector<int> one = {5};
    Ext::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{5}));
    EXPECT_EQ(Ext::rand().Next(), engine::SystemRandom(42).Next());  // nothing was drawn

    Ext::rand() = engine::SystemRandom(9);
    std::vector<int> list = {0, 1, 2, 3, 4};
    Ext::Shuffle(list);
    engine::SystemRandom replay(9);
    std::vector<int> expect = {0, 1, 2, 3, 4};
    // The same steps as Shuffle: four draws for five items, with k from 0 to 4 first and from 0 to
    // 1 last. Drawing before n is lowered lets an item stay in place.
    for (int n = 5; n > 1;) {
        int k = replay.Next(n);
        --n;
        std::swap(expect[k], expect[n]);
    }
    EXPECT_EQ(list, expect);
}

namespace {
class ExtPaths : public engine::testing::EngineTest {};
}  // namespace

TEST_F(ExtPaths, PathStartsWithTheScenesName) {
    // Declared outside the callback so the path can still be checked after LoadScene returns.
    std::string path;
    LoadScene(
        [&](engine::Scene) {
            auto* player = engine::GameObject::Create("Player");
            auto* gun = engine::GameObject::Create("Gun");
            gun->transform()->SetParent(player->transform());
            path = Ext::GetPath(gun->transform());
            EXPECT_EQ(Ext::GetPath(player->transform()), "Level1/Player");
        },
        "Level1");
    EXPECT_EQ(path, "Level1/Player/Gun");
    EXPECT_THROW(Ext::GetPath(nullptr), engine::NullReferenceException);
}

namespace {

class ExtViewportTest : public engine::testing::EngineTest {};

TEST_F(ExtViewportTest, PointInViewportIsStrictAndInFront) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion::identity);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;  // viewport edges at x = +-size * aspect, y = +-size
    cam->orthographicSize = 1;
    // With size 1, a point at x = aspect lands exactly on viewport x = 1, which the strict test
    // rejects.
    const float edgeX = cam->aspect();
    const struct {
        engine::Vector3 p;
        bool in;
    } cases[] = {
        {{0, 0, 5}, true},       {{0, 0, -5}, false},  // behind
        {{edgeX, 0, 5}, false},  {{0, 1, 5}, false},   // exactly on an edge
        {{0, -0.999f, 5}, true}, {{edgeX * 2, 0, 5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ext::IsPointInViewport(cam, c.p), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;
    // One end behind the camera is enough to reject the line.
    EXPECT_FALSE(Ext::IsLineInViewport(cam, {0, 0, 5}, {0, 0, -5}));
    EXPECT_TRUE(Ext::IsLineInViewport(cam, {0, 0, 5}, {0.5f, 0.5f, 9}));
}

}  // namespace
