/*
 * These tests run the painter against a drawer that records the radii of each batch, with real
 * circle animators and a stepped clock, so growth can be read frame by frame. The fixture
 * registers one renderer and keeps the batches itself, which lets a test inspect them after the
 * painter has destroyed the drawer. The free animator count is checked alongside the batches to
 * show that every path returns what it took. The last two tests leave the painter out and check
 * the real drawers' limits and the line animator's copying.
 */
#include "paint/ShapesPainter2.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "paint/CPUDrawCircle.h"
#include "paint/CPUDrawLine.h"
#include "paint/CircleShape.h"
#include "paint/GPUCirclesDrawer2.h"
#include "paint/GPULinesDrawer2.h"
#include "paint/LineShape.h"
#include "support/EngineTest.h"

namespace Tolvern::Paint {
namespace {

using engine::Color;
using engine::Vector3;

// Records what each batch would have drawn; holds 32 shapes like the circle drawer.
struct RecordingDrawer : IShapeDrawer {
    std::vector<float> pending;
    std::vector<std::vector<float>>* batches;
    explicit RecordingDrawer(std::vector<std::vector<float>>* b) : batches(b) {}
    int ShapesToDrawCount() const override { return static_cast<int>(pending.size()); }
    // Growing shapes ask this first and so stop at 31, while AddToDraw accepts 32: one place is
    // left for a shape added without asking.
    bool IsHasSpace() const override { return pending.size() <= 30; }
    void AddToDraw(const IGPUDrawShape& shape) override {
        // The cast is to a reference, so a shape of another kind throws std::bad_cast instead of
        // being recorded wrongly.
        if (pending.size() < 32) pending.push_back(dynamic_cast<const CircleShape&>(shape).Radius);
    }
    void DrawAllShapes() override {
        // Empty draws leave no batch, so the number of batches is the number of draws that had
        // shapes.
        if (pending.empty()) return;
        batches->push_back(pending);
        pending.clear();
    }
    void Dispose() override {}
};

class ShapesPainter2Test : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Camera");
        // The camera sits 20 up and looks straight down, which puts the origin in view for the
        // tests of growing shapes.
        go->transform()->SetPositionAndRotation(Vector3(0, 20, 0), engine::Quaternion::Euler(90, 0, 0));
        camera = go->AddComponent<engine::Camera>();
        painter = std::make_unique<ShapesPainter2>([] { return std::make_unique<CPUDrawCircle>(); },
                                                   [this](PaintableRenderer*) {
                                                       return std::make_unique<RecordingDrawer>(&batches);
                                                   });
        painter->SetCamera(camera);
        painter->AddPaintable(surface());
    }
    // The painter only uses the renderer as a key here.
    PaintableRenderer* surface() { return reinterpret_cast<PaintableRenderer*>(&key); }
    // One frame of painting, dt of scaled time.
    void Frame(double dt = 0.1) {
        // The clock moves first, so the animators see dt in this same frame.
        StepFrame(dt);
        painter->CPUDrawVisibleShapes();
        painter->GPUDrawShapes();
    }
    static CircleShape Circle(float r) { return CircleShape(Vector3(0, 0, 0), r, Color(1, 0, 0, 1), 1); }

    int key = 0;
    engine::Camera* camera = nullptr;
    std::unique_ptr<ShapesPainter2> painter;
    std::vector<std::vector<float>> batches;
};

TEST_F(ShapesPainter2Test, OffScreenShapesAreDrawnAtOnceAtFullSize) {
    const Vector3 positions[] = {{500, 0, 0}, {0, 40, 0} /* behind the camera */};
    for (Vector3 p : positions) {
        batches.clear();
        // An animated shape would start at half scale, radius 1, and hold an animator for a
        // second. Radius 2 in the first batch and a full pool show that neither happened.
        painter->TryAnimateShapeOrInstant(surface(), p, Circle(2), 0.0f, {1.0f, 0.5f});
        Frame();
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0], std::vector<float>{2.0f});
        EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize);
    }
}

TEST_F(ShapesPainter2Test, OnScreenShapesGrowFromTheStartScaleAfterTheDelay) {
    // Grow over 0.4 s from half size, after a delay of one grow duration: 0.4 s at half size,
    // then 0.4 s of growth, drawn every frame.
    painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(4), 1.0f, {0.4f, 0.5f});
    for (int i = 0; i < 8; ++i) Frame(0.1);
    ASSERT_EQ(batches.size(), 8u);
    // Half of radius 4 is 2, and the other 2 spread over 0.4 s add 0.5 per frame of 0.1 s. The
    // eighth frame both draws the full size and releases the animator.
    const float expected[] = {2, 2, 2, 2, 2.5f, 3, 3.5f, 4};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(batches[i][0], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize);
    EXPECT_EQ(painter->GrowingRenderers(), 0);
    Frame();
    EXPECT_EQ(batches.size(), 8u);  // nothing left to draw
}

TEST_F(ShapesPainter2Test, ZeroDurationDrawsOnceAtFullSize) {
    // The start scale of 0.2 would give radius 0.6; with no duration the first step already ends
    // the growth, so only 3 is recorded.
    painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(3), 0.0f, {0.0f, 0.2f});
    Frame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], std::vector<float>{3.0f});
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize);
}

TEST_F(ShapesPainter2Test, GrowingShapesLeaveRoomAndSkipFramesWhenTheDrawerIsFull) {
    // A duration of one second keeps all 40 shapes growing past the single frame below.
    for (int i = 0; i < 40; ++i)
        painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(1), 0.0f, {1.0f, 1.0f});
    Frame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size(), 31u);  // added while at most 30 were held
    // The nine shapes that found no room keep their animators too, so all 40 are still out.
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize - 40);
}

TEST_F(ShapesPainter2Test, MorePendingGrowthThanThePoolHoldsGrowsThePool) {
    for (int i = 0; i < ShapesPainter2::PoolSize + 5; ++i)
        painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(1), 0.0f, {1.0f, 1.0f});
    EXPECT_EQ(painter->FreeAnimators(), 0);
    // Eleven frames make 1.1 s, past the growth time of 1 s, so every shape ends. The five extra
    // animators come back as well, and the pool is left with 305.
    for (int i = 0; i < 11; ++i) Frame(0.1);
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize + 5);
}

TEST_F(ShapesPainter2Test, RegistrationErrorsAndClearing) {
    EXPECT_THROW(painter->AddPaintable(surface()), engine::ArgumentException);
    int other = 0;
    // The address of another local serves as a key that was never registered.
    EXPECT_THROW(painter->AddShapeToDrawInstant(reinterpret_cast<PaintableRenderer*>(&other), Circle(1)),
                 engine::KeyNotFoundException);

    // A delay of five durations keeps this shape waiting, and the next call fills the drawer, so
    // both queues hold work when the clear comes.
    painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(1), 5.0f, {1.0f, 0.5f});
    painter->AddShapeToDrawInstant(surface(), Circle(2));
    painter->ClearShapes();
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize);
    Frame();
    EXPECT_TRUE(batches.empty());  // shapes handed over this frame are discarded
    EXPECT_THROW(painter->AddShapeToDrawInstant(surface(), Circle(1)), engine::KeyNotFoundException);
    painter->AddPaintable(surface());  // registering again after a clear is fine
}

TEST_F(ShapesPainter2Test, RemovingARendererDropsItsQueuedWork) {
    painter->TryAnimateShapeOrInstant(surface(), Vector3(0, 0, 0), Circle(1), 5.0f, {1.0f, 0.5f});
    painter->AddShapeToDrawInstant(surface(), Circle(2));
    painter->RemovePaintable(surface());
    // Had either queue kept its pointer, this frame would reach an entry or a drawer that no
    // longer exists.
    Frame();
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(painter->FreeAnimators(), ShapesPainter2::PoolSize);
}

TEST(GPUDrawersTest, CapacityAndRoomForGrowth) {
    // Shapes are only added and counted here, never drawn, so a null argument is enough.
    GPUCirclesDrawer2 circles(nullptr);
    GPULinesDrawer2 lines(nullptr);
    const CircleShape c(Vector3(0, 0, 0), 1, Color::white, 1);
    const LineShape l(Vector3(0, 0, 0), Vector3(1, 0, 0), 1, Color::white, 0, 1);
    // Before pass i a drawer holds i shapes, up to its limit. Room for growth ends one short of
    // that limit: at 31 held the circles report none, yet still take the 32nd, and the lines do
    // the same at 7 of 8. The passes up to 40 show that further shapes are dropped.
    for (int i = 0; i < 40; ++i) {
        bool circleRoom = circles.IsHasSpace(), lineRoom = lines.IsHasSpace();
        EXPECT_EQ(circleRoom, i <= 30) << i;
        EXPECT_EQ(lineRoom, i < 7) << i;
        circles.AddToDraw(c);
        circles.AddToDraw(l);  // the wrong kind is ignored
        lines.AddToDraw(l);
        lines.AddToDraw(c);
    }
    EXPECT_EQ(circles.ShapesToDrawCount(), 32);
    EXPECT_EQ(lines.ShapesToDrawCount(), 8);
    // At four bytes a component, the constructor arguments come to 3 + 1 + 4 + 1 = 9 components,
    // or 36, for a circle and 3 + 3 + 1 + 4 + 1 + 1 = 13, or 52, for a line.
    EXPECT_EQ(CircleShape::Size, 36);
    EXPECT_EQ(LineShape::Size, 52);
}

TEST(CPUDrawShapesTest, CloneTakesOnlyItsOwnKind) {
    CPUDrawLine line;
    line.Clone(nullptr, LineShape(Vector3(1, 2, 3), Vector3(4, 5, 6), 2, Color::white, 3, 0.5f), 2.0f, {1, 0.5f});
    EXPECT_TRUE(line.UseY);
    // The time starts at minus the delay, so growth begins once it has climbed to zero.
    EXPECT_FLOAT_EQ(line.DrawTime(), -2.0f);
    // A circle given to a line animator must leave the earlier copy whole, which the checks of
    // both end points below confirm.
    line.Clone(nullptr, CircleShape(Vector3(9, 9, 9), 7, Color::white, 1), 0.0f, {1, 0.5f});
    EXPECT_EQ(line.Position, Vector3(1, 2, 3));  // unchanged
    const auto& shape = dynamic_cast<const LineShape&>(line.GetGpuShape());
    EXPECT_EQ(shape.EndPosition, Vector3(4, 5, 6));
    EXPECT_EQ(shape.UseY, 1);
}

}  // namespace
}  // namespace Tolvern::Paint
