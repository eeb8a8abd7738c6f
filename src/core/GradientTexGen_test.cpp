#include "core/GradientTexGen.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Gradient;

namespace {
Gradient RedToBlue() {
    Gradient g;
    g.SetKeys({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}}, {{1, 0}, {0, 1}});
    return g;
}
}  // namespace

TEST(Gradient, BlendAndFixedBetweenKeysAndHeldBeyondThem) {
    Gradient g;
    g.SetKeys({{Color(1, 0, 0), 0.25f}, {Color(0, 1, 0), 0.75f}}, {{0.5f, 0.5f}});
    struct Case {
        engine::GradientMode mode;
        float t;
        float r, gr;
    } cases[] = {{engine::GradientMode::Blend, 0, 1, 0},      {engine::GradientMode::Blend, 0.5f, 0.5f, 0.5f},
                 {engine::GradientMode::Blend, 2, 0, 1},      {engine::GradientMode::Blend, -1, 1, 0},
                 {engine::GradientMode::Fixed, 0.5f, 0, 1},   {engine::GradientMode::Fixed, 0.25f, 1, 0}};
    for (const auto& c : cases) {
        g.mode = c.mode;
        Color got = g.Evaluate(c.t);
        EXPECT_FLOAT_EQ(got.r, c.r) << c.t;
        EXPECT_FLOAT_EQ(got.g, c.gr) << c.t;
        EXPECT_FLOAT_EQ(got.a, 0.5f);  // one alpha key holds everywhere
    }
    EXPECT_FLOAT_EQ(Gradient().Evaluate(0.3f).b, 1);  // a new ramp is white
}

TEST(GradientTexGen, EveryRowIsTheRampAcrossTheWidth) {
    auto tex = GradientTexGen::Create(RedToBlue(), 5, 3);
    ASSERT_EQ(tex->width(), 5);
    ASSERT_EQ(tex->height(), 3);
    EXPECT_EQ(tex->filterMode, engine::FilterMode::Bilinear);
    for (int y = 0; y < 3; ++y) {
        // Column x samples x / 4: the ends are the end keys exactly.
        EXPECT_NEAR(tex->GetPixel(0, y).r, 1, 1.0 / 255) << y;
        EXPECT_NEAR(tex->GetPixel(4, y).b, 1, 1.0 / 255) << y;
        EXPECT_NEAR(tex->GetPixel(4, y).a, 0, 1.0 / 255) << y;
        EXPECT_NEAR(tex->GetPixel(1, y).r, 0.75, 1.0 / 255) << y;
        EXPECT_NEAR(tex->GetPixel(2, y).a, 0.5, 1.0 / 255) << y;
    }
    // One column cannot be spread over the ramp: it takes the start instead of dividing by zero.
    EXPECT_NEAR(GradientTexGen::Create(RedToBlue(), 1, 1)->GetPixel(0, 0).r, 1, 1.0 / 255);
}
