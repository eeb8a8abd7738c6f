#include "core/CustomExtentions.h"

#include <gtest/gtest.h>

#include "core/ExtArr.h"
#include "core/FloatRange.h"

using engine::Vector2;
using engine::Vector3;

namespace {
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}
}  // namespace

TEST(CustomExtentions, ComponentEdits) {
    Vector3 v(1, 2, 3);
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
    ExpectVec(CustomExtentions::RandomizeDirection({0, 3, 4}, 0), {0, 0.6f, 0.8f});
    ExpectVec(CustomExtentions::RandomizeDirection({0, 0, 0}, 0), {0, 0, 0});
    engine::Random::InitState(7);
    Vector3 got = CustomExtentions::RandomizeDirection({1, 0, 0}, 0.5f);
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
    engine::Random::InitState(3);
    EXPECT_EQ(got, items[engine::Random::Range(0, 3)]);
    EXPECT_THROW(ExtArr::GetRandom(std::vector<int>{}), engine::IndexOutOfRangeException);
}

TEST(FloatRange, RandomValueStaysInItsRange) {
    Common::FloatRange r{2, 3};
    for (int i = 0; i < 100; ++i) {
        float v = r.RandomValue();
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 3);
    }
    EXPECT_EQ((Common::FloatRange{5, 5}).RandomValue(), 5);
}
