/*
 * Checks the fog values PoisonRender writes by reading the shader properties back from the
 * materials. The fixture places a centre at (3, 1, 4) and builds surfaces on demand; the tests
 * then add renderers, move the radius and compare. The box test goes through RBBox's real events
 * instead of calling the renderer's add and remove methods.
 */
#include "match/PoisonRender.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "match/RBBox.h"
#include "scenes/RoyalBattleTemplates.h"
#include "engine/scene/GameObject.h"
#include "paint/PaintableObject.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"

namespace {

using namespace Tolvern;

class PoisonRenderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* centre = engine::GameObject::Create("Centre");
        centre->transform()->SetPosition({3, 1, 4});
        render = engine::GameObject::Create("Poison")->AddComponent<PoisonRender>();
        // Setting the centre after AddComponent is early enough: Awake just subscribes, and the
        // position is read when a renderer is added.
        render->_centre = centre->transform();
    }
    PaintableObject* Paintable() {
        surfaces.emplace_back(4.0f, 8);
        auto* paintable = surfaces.back().go->AddComponent<PaintableObject>();
        paintable->Init();
        return paintable;
    }
    static engine::Material* MaterialOf(PaintableObject* p) { return p->GetRenderer()->material().get(); }
    PoisonRender* render = nullptr;
    std::vector<engine::testing::PaintSurface> surfaces;
};

// Surfaces start with the zone's centre and the open radius, then follow every radius.
TEST_F(PoisonRenderTest, PaintablesGetTheCentreAndFollowTheRadius) {
    PaintableObject* a = Paintable();
    PaintableObject* b = Paintable();
    render->AddPaintables({a, b});
    for (PaintableObject* p : {a, b}) {
        // The fourth component is 0 because AddRenderer pads the position with it.
        EXPECT_EQ(MaterialOf(p)->GetVector("_ForCentre"), engine::Vector4(3, 1, 4, 0));
        EXPECT_FLOAT_EQ(MaterialOf(p)->GetFloat("_FogRadius"), PoisonRender::kOpenRadius);
    }
    render->UpdateRadius(42);
    for (PaintableObject* p : {a, b}) EXPECT_FLOAT_EQ(MaterialOf(p)->GetFloat("_FogRadius"), 42);
}

// A surface destroyed with its level ends the pass; the ones after it keep their radius. The
// first such pass says so once, the later ones stay quiet.
TEST_F(PoisonRenderTest, AGoneSurfaceEndsThePassWithoutHarm) {
    PaintableObject* a = Paintable();
    PaintableObject* b = Paintable();
    render->AddPaintables({a, b});
    // The surface has to be gone before the next call, so that its weak handle already reads null
    // there.
    engine::Object::DestroyImmediate(a->gameObject());
    render->UpdateRadius(42);
    // The gone surface sits at index 0, so the pass returns before it reaches b, which still shows
    // 300 and not 42.
    EXPECT_FLOAT_EQ(MaterialOf(b)->GetFloat("_FogRadius"), PoisonRender::kOpenRadius);
    render->UpdateRadius(41);
    render->UpdateRadius(40);
    // All three passes stop at index 0 of a list of 2, which the message counts as 1 of 2;
    // _reportedGone silences the second and third.
    EXPECT_EQ(logs().Count("Poison zone: surface 1 of 2 is gone"), 1);
}

// Boxes join the feed when they become active and leave it when they break.
TEST_F(PoisonRenderTest, BoxesAreFedUntilTheyBreak) {
    Scenes::RegisterRoyalBattleTemplates();
    auto* root = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
    // Activation runs RBBox::OnEnable, whose added event brings the box's renderer into the list;
    // hence the count of 1 below.
    root->SetActive(true);
    auto* box = root->GetComponent<RBBox>();
    engine::MeshRenderer* mesh = box->GetRenderer();
    EXPECT_EQ(render->RendererCount(), 1);
    EXPECT_EQ(mesh->material()->GetVector("_ForCentre"), engine::Vector4(3, 1, 4, 0));
    render->UpdateRadius(42);
    EXPECT_FLOAT_EQ(mesh->material()->GetFloat("_FogRadius"), 42);
    box->BoxDestroyed();
    EXPECT_EQ(render->RendererCount(), 0);
    render->UpdateRadius(10);
    // The break deactivates the intact box without destroying it, so its material can still be
    // read. It keeps 42 because the renderer had left the list before the radius became 10.
    EXPECT_FLOAT_EQ(mesh->material()->GetFloat("_FogRadius"), 42);
}

}  // namespace
