/*
 * Checks colour blending and conversion, then the edge rules of the rectangle and box types. The
 * cases sit on boundaries where a small change in rounding or comparison would show.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(ColorTest, LerpClampsAndConversionsRound) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color(0.5f, 0, 0, 1), 2.0f), Color(1, 0, 0, 1));
    struct Case {
        float channel;
        uint8_t byte;
    };
    // The values outside 0..1 test clamping. 0.5 gives 127.5, which rounds to the even 128.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {1.5f, 255}, {-0.2f, 0}, {0.5f, 128}, {0.2f, 51}};
    for (const Case& c : cases) EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.byte) << c.channel;
    Color back = Color32(10, 20, 30, 255);
    EXPECT_FLOAT_EQ(back.g, 20.0f / 255.0f);
    // Blending truncates 127.5 to 127, unlike the conversion tested above.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(127, 127, 127, 127));
}

TEST(ColorTest, HsvRoundTrip) {
    Color c = Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f);
    EXPECT_EQ(c, Color::green);
    float h, s, v;
    // Blue is the maximum here: v = 0.8, s = 0.6 / 0.8 = 0.75 and h = (4 - 1/3) / 6, about 0.611.
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0.2f, 0.4f, 0.8f));
}

TEST(RectTest, HalfOpenContainsAndEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({5, 5}));
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    // Moving the left edge keeps the right edge at 10, so the width shrinks to 8.
    r.SetXMin(2);
    EXPECT_EQ(r.xMax(), 10.0f);
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // Rectangles that merely share an edge do not overlap, whereas touching boxes do intersect in
    // the Bounds test.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(BoundsTest, ContainsEncapsulateIntersectsClosestPoint) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    Vector3 inside(0.3f, -0.2f, 0.9f);
    EXPECT_EQ(b.ClosestPoint(inside).x, inside.x);
    EXPECT_EQ(b.ClosestPoint(inside), inside);
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0, -5)), Vector3(1, 0, -1));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(3, 0, 0)), 4.0f);
    // The box now spans -1 to 3 on x, which moves its centre to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    // This box starts at x = 3, exactly on the face; the next one starts at 4 and misses.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6, 4, 4));
}

}  // namespace
}  // namespace engine
