/*
 * Tests the shared Random generator, the separately seeded SystemRandom objects, and Guid text
 * handling. Random keeps global state, so its tests use a fixture that reseeds before each one and
 * restores the earlier state afterwards. Fixed seeds make the sampling loops repeatable, and a few
 * cases plant a chosen state to force an exact output.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Exceptions.h"
#include "engine/math/Guid.h"
#include "engine/math/SystemRandom.h"

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before reseeding, so TearDown can put back whatever sequence was running before
        // the test.
        saved_ = Random::state();
        Random::InitState(1234);
    }
    void TearDown() override { Random::SetState(saved_); }
    Random::State saved_;
};

TEST_F(RandomTest, SeedAndSavedStateReproduceTheSequence) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(0, 100);
    // Taken after two draws. It must match the state reached by replaying the same calls, and
    // restoring it must reproduce c alone.
    Random::State mid = Random::state();
    float c = Random::Range(-1.0f, 1.0f);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    EXPECT_EQ(Random::state(), mid);
    Random::SetState(mid);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), c);
}

TEST_F(RandomTest, EachCallTakesItsDocumentedNumberOfDraws) {
    struct Case {
        const char* name;
        void (*call)();
        int draws;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"value", [] { Random::value(); }, 1},
        {"Range(float)", [] { Random::Range(0.0f, 5.0f); }, 1},
        {"Range(int)", [] { Random::Range(0, 5); }, 1},
        {"Range(int) equal", [] { Random::Range(3, 3); }, 1},
        {"insideUnitCircle", [] { Random::insideUnitCircle(); }, 2},
        {"onUnitSphere", [] { Random::onUnitSphere(); }, 2},
        {"insideUnitSphere", [] { Random::insideUnitSphere(); }, 3},
        {"rotation", [] { Random::rotation(); }, 3},
    };
    for (const Case& c : cases) {
        Random::InitState(7);
        c.call();
        Random::State after = Random::state();
        Random::InitState(7);
        // Draw counts are checked indirectly: the same seed advanced by this many raw draws must
        // reach the state that the call left behind.
        for (int i = 0; i < c.draws; ++i) Random::NextUInt();
        EXPECT_EQ(Random::state(), after) << c.name;
    }
}

TEST_F(RandomTest, IntRangeExcludesMaxAndPinsReversedBounds) {
    struct Case {
        int min, max, lo, hi;
    };
    // min > max yields [max + 1, min].
    const Case cases[] = {{0, 3, 0, 2}, {5, 5, 5, 5}, {-2, 1, -2, 0}, {7, -20, -19, 7}, {3, 0, 1, 3}};
    // The widest row, {7, -20}, has 27 possible values, so 2000 draws leave ample room to see them
    // all.
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.lo) << c.min << "," << c.max;
            ASSERT_LE(v, c.hi) << c.min << "," << c.max;
            seen.insert(v);
        }
        // The bounds alone would pass if some values could not occur; counting distinct results
        // shows that the whole interval is reached.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.min << "," << c.max;
    }
    // Wide spans must not overflow.
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
    // With s0 = 0 the next draw is s3 ^ (s3 >> 19): states that give the extreme raw values.
    Random::SetState({0, 1, 1, 0});
    EXPECT_EQ(Random::Range(0.25f, 0.75f), 0.25f);
    // 0x7FFFF0 >> 19 is 15, and the xor fills in the low four bits to give 0x7FFFFF. Its 23 ones
    // map to exactly 1.
    Random::SetState({0, 1, 1, 0x7FFFF0u});
    EXPECT_EQ(Random::Range(0.25f, 0.75f), 0.75f);
    // Planted again because the previous draw moved the state on.
    Random::SetState({0, 1, 1, 0x7FFFF0u});
    EXPECT_EQ(Random::value(), 1.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-3.0f, 2.0f);
        ASSERT_GE(v, -3.0f);
        ASSERT_LE(v, 2.0f);
        float w = Random::Range(2.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 2.0f);
    }
}

TEST_F(RandomTest, ShapesStayInsideTheirDomains) {
    for (int i = 0; i < 1000; ++i) {
        // The slack covers float rounding, which can leave a point on the rim slightly outside.
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(SystemRandomTest, BoundsSeedsAndErrors) {
    SystemRandom a(5), b(5);
    // Separate objects with equal seeds must advance in step, even when their calls are
    // interleaved.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(1000), b.Next(1000));
    SystemRandom r(1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(r.Next(0), 0);
        int n = r.Next(3);
        ASSERT_TRUE(n >= 0 && n < 3);
        int m = r.Next(-5, -2);
        ASSERT_TRUE(m >= -5 && m < -2);
        double d = r.NextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
        ASSERT_GE(r.Next(), 0);
    }
    EXPECT_EQ(r.Next(4, 4), 4);
    // Reversed bounds throw here, unlike Random::Range, which accepts them; equal bounds are
    // allowed and return that value.
    EXPECT_THROW(r.Next(5, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
    int wide = r.Next(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(SystemRandomTest, DefaultSeedCanBePinned) {
    SystemRandom::SetDefaultSeed(100);
    // Objects constructed without a seed take consecutive values from the pinned one, 100 and then
    // 101, so construction order matters.
    SystemRandom first, second;
    // Unpinned once both objects exist, so the fixed seed does not carry over into later tests.
    SystemRandom::SetDefaultSeed(std::nullopt);
    SystemRandom s100(100), s101(101);
    EXPECT_EQ(first.Next(), s100.Next());
    EXPECT_EQ(second.Next(), s101.Next());
}

TEST(GuidTest, LowerCaseTextAndParse) {
    Guid g = Guid::NewGuid();
    std::string text = g.ToString();
    ASSERT_EQ(text.size(), 36u);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(text[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])) && !std::isupper(text[i])) << text;
    }
    // Index 14 holds the UUID version digit, and 4 marks a randomly generated one.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(Guid::TryParse(text), g);
    EXPECT_NE(Guid::NewGuid(), g);
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    // Parsing accepts upper-case digits, but the text form is lower case, so this round trip
    // changes the string.
    EXPECT_EQ(Guid::TryParse("0123ABCD-0000-0000-0000-00000000000F")->ToString(),
              "0123abcd-0000-0000-0000-00000000000f");
    // The length is still 36, but a digit stands where the first hyphen belongs, so a length check
    // alone would not reject it.
    EXPECT_FALSE(Guid::TryParse("0123abcd00000-0000-0000-00000000000f"));
    EXPECT_FALSE(Guid::TryParse("xyz"));
}

}  // namespace
}  // namespace engine
