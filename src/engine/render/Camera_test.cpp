/*
 * Runs cameras and renderers in a scene to check which camera is main, when visibility is settled,
 * what the layer mask hides, the order of the pre-render event and the texels of a rendered image.
 * The scenes are built from a camera 10 units up that looks down and from flat floors placed
 * under, beside or above it. StepFrame runs the render phase, so whether a change comes before or
 * after it decides which answer a test expects. The last test needs no scene: it covers shader
 * variant sets and sprites.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
protected:
    // A square centred on its own origin in the XZ plane. Both triangles are wound the same way,
    // 0-2-1 and 0-3-2, so the cross product of their edges points to +y, towards the camera above.
    static std::shared_ptr<Mesh> Quad(float size) {
        auto m = std::make_shared<Mesh>();
        float h = size / 2;
        m->SetVertices({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}});
        m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        return m;
    }
    // A camera 10 units above the origin looking straight down.
    Camera* TopDown(bool tagged = true) {
        GameObject* go = GameObject::Create("Camera");
        if (tagged) go->SetTag("MainCamera");
        go->transform()->SetPositionAndRotation(Vector3(0, 10, 0), Quaternion::Euler(90, 0, 0));
        return go->AddComponent<Camera>();
    }
    MeshRenderer* Floor(Vector3 at, float size = 2.0f) {
        GameObject* go = GameObject::Create("Floor");
        go->transform()->SetPositionAndRotation(at, Quaternion::identity);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMesh(Quad(size));
        return r;
    }
};

TEST_F(CameraTest, MainIsFirstEnabledTaggedCamera) {
    Camera* untagged = TopDown(false);
    Camera* first = TopDown();
    Camera* second = TopDown();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object takes its camera out just as disabling the component does. The
    // untagged camera is still enabled, so the count is 1 while there is no main camera.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    (void)untagged;
}

TEST_F(CameraTest, RendererWorldBoundsFollowTheTransform) {
    MeshRenderer* r = Floor(Vector3(5, 1, -3), 4.0f);
    Bounds b = r->bounds();
    EXPECT_FLOAT_EQ(b.center.x, 5);
    EXPECT_FLOAT_EQ(b.center.z, -3);
    // Extents are half sizes: a quad of 4 units reaches 2 to each side, and doubling the x scale
    // makes that 4 at once, with no frame in between.
    EXPECT_FLOAT_EQ(b.extents.x, 2);
    r->transform()->SetLocalScale(Vector3(2, 1, 1));
    EXPECT_FLOAT_EQ(r->bounds().extents.x, 4);
}

TEST_F(CameraTest, VisibilityIsDecidedAtTheRenderPhase) {
    TopDown();
    MeshRenderer* inView = Floor(Vector3(0, 0, 0));
    // 500 units aside at a depth of 10 is about 89 degrees off the camera's axis.
    MeshRenderer* far = Floor(Vector3(500, 0, 0));
    MeshRenderer* behind = Floor(Vector3(0, 20, 0));  // above the camera that looks down
    // Stands exactly where inView does, so only the flag can explain a different answer.
    MeshRenderer* disabled = Floor(Vector3(0, 0, 0));
    disabled->enabled = false;
    EXPECT_FALSE(inView->isVisible());  // nothing rendered yet
    StepFrame();
    EXPECT_TRUE(inView->isVisible());
    EXPECT_FALSE(far->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    // This is the scene's only camera. The next phase must take back the earlier true answer
    // rather than leave it standing.
    Camera::main()->SetEnabled(false);
    StepFrame();
    EXPECT_FALSE(inView->isVisible());  // no enabled camera sees it any more
}

TEST_F(CameraTest, WatchedRenderersAreDecidedAtTheRenderPhaseOthersAtTheirFirstRead) {
    Camera* cam = TopDown();
    MeshRenderer* watched = Floor(Vector3(0, 0, 0));
    watched->AddVisibilityWatcher();
    MeshRenderer* unwatched = Floor(Vector3(0, 0, 0));
    MeshRenderer* late = Floor(Vector3(500, 0, 0));
    StepFrame();
    // Both moved out of view after the phase: the watched one keeps the phase's answer, the
    // other is decided at its read against the phase's view (the camera moved since: not used).
    watched->transform()->SetPosition(Vector3(500, 0, 0));
    unwatched->transform()->SetPosition(Vector3(500, 0, 0));
    late->transform()->SetPosition(Vector3(0, 0, 0));
    // Reading against the camera's present pose would turn the next two answers round: unwatched
    // at x = 500 would be in view and late at the origin would not.
    cam->transform()->SetPosition(Vector3(500, 10, 0));
    EXPECT_TRUE(watched->isVisible());
    EXPECT_FALSE(unwatched->isVisible());
    EXPECT_TRUE(late->isVisible());
    // The answer read is kept until the next phase.
    late->transform()->SetPosition(Vector3(500, 0, 0));
    EXPECT_TRUE(late->isVisible());
    // It lies inside the view the phase used, yet it took no part in that phase, so the answer is
    // false.
    MeshRenderer* made = Floor(Vector3(0, 0, 0));
    EXPECT_FALSE(made->isVisible());  // made since the phase
    StepFrame();
    // The camera now stands over x = 500, where watched and unwatched were moved; made is still at
    // the origin and falls out of view.
    EXPECT_TRUE(watched->isVisible());
    EXPECT_TRUE(unwatched->isVisible());
    EXPECT_FALSE(made->isVisible());
    // Balances the single AddVisibilityWatcher above, so no watch is left.
    watched->RemoveVisibilityWatcher();
    EXPECT_FALSE(watched->visibilityWatched());
}

TEST_F(CameraTest, CullingMaskHidesLayers) {
    Camera* cam = TopDown();
    MeshRenderer* r = Floor(Vector3(0, 0, 0));
    r->gameObject()->SetLayer(9);
    // The mask holds one bit per layer; clearing bit 9 hides the floor, which would otherwise be
    // in plain view.
    cam->cullingMask = ~(1 << 9);
    StepFrame();
    EXPECT_FALSE(r->isVisible());
}

TEST_F(CameraTest, PreRenderRunsForEachEnabledCameraEveryFrame) {
    Camera* a = TopDown();
    Camera* b = TopDown();
    // b is created second, so coming first in the list can only be due to its depth.
    b->depth = -1;
    std::vector<Camera*> seen;
    EventToken t = Camera::onPreRender.Add([&](Camera* c) { seen.push_back(c); });
    StepFrames(2);
    // The event is static and the callback refers to the local vector, so it has to be removed
    // before the vector goes away.
    Camera::onPreRender.Remove(t);
    EXPECT_EQ(seen, (std::vector<Camera*>{b, a, b, a}));  // lower depth first
}

TEST_F(CameraTest, RenderDrawsTheNearestSurfaceIntoTheTarget) {
    // The last field, where a shader's program factory goes, is left empty; the texels expected
    // below are the plain "_Color".
    static Shader* unlit = Shader::Register(
        {"Test/CameraUnlit", {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}}}, {}, {}, {}});
    Camera* cam = TopDown();
    cam->orthographic = true;
    cam->orthographicSize = 4;
    cam->backgroundColor = Color(0, 0, 1, 1);
    cam->targetTexture = std::make_shared<RenderTexture>(64, 64, 24);

    auto paint = [&](MeshRenderer* r, Color c) {
        // Each floor gets a material of its own, so setting the second colour does not repaint the
        // first floor.
        auto m = std::make_shared<Material>(unlit);
        m->SetColor("_Color", c);
        r->SetSharedMaterial(m);
    };
    paint(Floor(Vector3(0, 0, 0), 4.0f), Color(1, 0, 0, 1));  // wide, low
    paint(Floor(Vector3(0, 1, 0), 2.0f), Color(0, 1, 0, 1));  // small, nearer the camera
    cam->Render();

    const RenderTexture& t = *cam->targetTexture;
    auto at = [&](int x, int y) { return t.GetTexel(x, y); };
    // The view spans 8 x 8 units over 64 texels: 8 texels per unit, the origin at the centre.
    EXPECT_EQ(at(32, 32), Color(0, 1, 0, 1));       // the nearer small floor wins in the middle
    // 12 texels / 8 = 1.5 units from the centre: past the small floor, which reaches 1 unit, and
    // inside the wide one, which reaches 2.
    EXPECT_EQ(at(32 + 12, 32), Color(1, 0, 0, 1));  // 1.5 units out: only the wide one
    // (2 - 32) / 8 = -3.75 units on both axes, still inside the view's 4.
    EXPECT_EQ(at(2, 2), Color(0, 0, 1, 1));         // beyond both: the background
}

TEST_F(CameraTest, KeptRenderStateAndSprites) {
    ShaderVariantCollection set;
    Shader* a = Shader::Register({"Test/VariantA", {}, {}, {}, {}});
    Shader* b = Shader::Register({"Test/VariantB", {}, {}, {}, {}});
    EXPECT_TRUE(set.Add({a, {"FOG_LINEAR", "USE_SPECULAR"}}));
    EXPECT_FALSE(set.Add({a, {"USE_SPECULAR", "FOG_LINEAR"}}));  // same set, other order
    EXPECT_TRUE(set.Add({b, {}}));
    EXPECT_EQ(set.variantCount(), 2);
    EXPECT_EQ(set.shaderCount(), 2);
    EXPECT_FALSE(set.isWarmedUp());
    set.WarmUp();
    EXPECT_TRUE(set.isWarmedUp());
    // A further keyword set on a shader already in the collection is a variant of its own, enough
    // to undo the warmed-up state.
    set.Add({b, {"PAINT_DEATH_ON"}});
    EXPECT_FALSE(set.isWarmedUp());  // a new variant needs another warm-up

    RenderTexture tex(32, 16, 0);
    auto sprite = Sprite::Create(&tex, Rect(0, 0, 32, 16), Vector2(0.5f, 0));
    EXPECT_EQ(sprite->textureObject, &tex);
    EXPECT_FLOAT_EQ(sprite->rect.width, 32);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0);
}

}  // namespace
}  // namespace engine
