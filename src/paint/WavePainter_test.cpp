#include "paint/WavePainter.h"

#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "paint/PaintableRenderer.h"
#include "paint/Shaders/PaintShaders.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"

namespace Tolvern::Paint {
namespace {

using engine::Color;
using engine::Vector3;
using engine::testing::PaintSurface;

class WavePainterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* camGo = engine::GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPositionAndRotation(Vector3(8, 20, 8), engine::Quaternion::Euler(90, 0, 0));
        camera = camGo->AddComponent<engine::Camera>();
        auto* go = engine::GameObject::Create("Waves");
        go->SetActive(false);
        painter = go->AddComponent<WavePainter>();
        painter->_waveShaders = PaintShaders::WaveShaders();
        painter->_waveUpdaterShader = PaintShaders::WaveUpdaterShader();
        go->SetActive(true);
        painter->SetEnabled(true);
    }
    PaintSurface& Platform(int materials = 1) {
        platform = std::make_unique<PaintSurface>(16.0f, 32, materials, Layers::PaintPlatformLayer());
        platform->Ready();
        painter->AddPaintable(platform->paintable);
        return *platform;
    }
    // Passes drawn into the wave pair so far, told by the swaps of the shown texture.
    int Passes() {
        auto now = platform->paintable->GetWavesTexture(2).get();
        if (now != lastShown) ++passes, lastShown = now;
        return passes;
    }
    // Runs n frames and counts the passes among them (at most one per frame).
    int PassesOver(int n, double dt = 0.5) {
        Passes();
        int before = passes;
        for (int i = 0; i < n; ++i) {
            StepFrame(dt);
            Passes();
        }
        return passes - before;
    }

    engine::Camera* camera = nullptr;
    WavePainter* painter = nullptr;
    std::unique_ptr<PaintSurface> platform;
    engine::RenderTexture* lastShown = nullptr;
    int passes = 0;
};

TEST_F(WavePainterTest, OnlyWalkablePlatformsGetABatch) {
    PaintSurface wall(16.0f, 32, 1, Layers::PaintPlatformLayer() == 0 ? 1 : 0);
    wall.Ready();
    painter->AddPaintable(wall.paintable);
    EXPECT_FALSE(painter->HasBatch(wall.paintable));
    PaintSurface& p = Platform();
    EXPECT_TRUE(painter->HasBatch(p.paintable));
    EXPECT_THROW(painter->AddPaintable(p.paintable), engine::ArgumentException);
    EXPECT_THROW(painter->AddWawe(wall.paintable, Vector3(), Vector3(), 1), engine::KeyNotFoundException);
    painter->SetEnabled(false);
    EXPECT_FALSE(painter->HasBatch(p.paintable));
}

TEST_F(WavePainterTest, QueuedWavesAreDrawnWhereThereIsPaint) {
    PaintSurface& p = Platform();
    p.paintable->GetMaskTexture(2)->Clear(Color(1, 0, 0, 1));  // paint shown everywhere
    CombineWave wave(p.paintable);
    for (int i = 0; i < 45; ++i) wave.AddWaveToDraw(Vector3(4, 0, 4), Vector3(4, 0, 4), 1);
    EXPECT_EQ(wave.Count(), 39);

    painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(4, 0, 8), 1.5f);
    StepFrame();
    const engine::RenderTexture& shown = *p.paintable->GetWavesTexture(2);
    EXPECT_EQ(p.renderer->material()->GetTexture("_PaintWaveTex").get(), &shown);
    EXPECT_GT(shown.GetTexel(12, 16).r, 0.8f);  // on the trail from (4, 8) to (8, 8), 0.25 off its axis
    EXPECT_EQ(shown.GetTexel(2, 2).r, 0.0f);
}

TEST_F(WavePainterTest, WavesReachOnlyTheFirstSubMesh) {
    // Two materials: sub-mesh 0 is the half x < 8, sub-mesh 1 the half x > 8.
    PaintSurface& p = Platform(2);
    ASSERT_EQ(p.paintable->SubMeshCount(), 2);
    p.paintable->GetMaskTexture(2)->Clear(Color(1, 0, 0, 1));
    painter->AddWawe(p.paintable, Vector3(6, 0, 8), Vector3(2, 0, 8), 1.5f);
    painter->AddWawe(p.paintable, Vector3(14, 0, 8), Vector3(10, 0, 8), 1.5f);
    StepFrame();
    const engine::RenderTexture& shown = *p.paintable->GetWavesTexture(2);
    EXPECT_GT(shown.GetTexel(8, 16).r, 0.8f);   // world (4, 8): the first half's trail
    EXPECT_EQ(shown.GetTexel(24, 16).r, 0.0f);  // world (12, 8): nothing drawn on the second half
}

TEST_F(WavePainterTest, IdlePassesRunForSevenSecondsAndClearOnceWhenLeavingView) {
    PaintSurface& p = Platform();
    painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(8, 0, 8), 1);
    EXPECT_EQ(PassesOver(1), 1);   // the wave itself
    EXPECT_EQ(PassesOver(4), 4);   // visible: one idle pass a frame
    camera->SetEnabled(false);      // out of view from the next render on
    EXPECT_EQ(PassesOver(4), 2);   // one more idle pass (still seen at the last render), one clear
    camera->SetEnabled(true);
    EXPECT_EQ(PassesOver(10), 4);  // idle again until 7 s after the wave, then nothing
}

TEST_F(WavePainterTest, ASurfaceNeverSeenIdleGetsNoClearingPass) {
    camera->SetEnabled(false);
    PaintSurface& p = Platform();
    painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(8, 0, 8), 1);
    EXPECT_EQ(PassesOver(1), 1);
    EXPECT_EQ(PassesOver(20), 0);
}

TEST_F(WavePainterTest, IdleTimeFollowsScaledTime) {
    PaintSurface& p = Platform();
    painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(8, 0, 8), 1);
    PassesOver(1);
    SetTimeScale(0);
    EXPECT_EQ(PassesOver(30), 30);  // frozen game time never runs out
    SetTimeScale(1);
    EXPECT_EQ(PassesOver(30), 13);  // up to 7 s after the wave: its own frame took the first 0.5 s
}

// A surface in its idle phase leaves the painter when its textures go (the level's deactivation)
// and when it is destroyed (the level's unload): the idle passes that follow neither log a
// dropped batch nor read the surface's freed renderer.
TEST_F(WavePainterTest, ASurfaceLeavesThePainterWhenItsTexturesGoOrItIsDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        PaintSurface& p = Platform();
        painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(8, 0, 8), 1);
        EXPECT_EQ(PassesOver(2), 2);  // the wave, then one idle pass
        logs().Clear();
        if (destroy)
            engine::Object::DestroyImmediate(p.go);
        else
            p.paintable->DestroyTextures();
        EXPECT_FALSE(painter->HasBatch(p.paintable));
        // Late waves on a released surface are dropped.
        if (!destroy) {
            EXPECT_NO_THROW(painter->AddWawe(p.paintable, Vector3(8, 0, 8), Vector3(8, 0, 8), 1));
        }
        StepFrames(4, 0.5);
        EXPECT_EQ(logs().Count("Wave painter: batch dropped"), 0);
    }
}

}  // namespace
}  // namespace Tolvern::Paint
