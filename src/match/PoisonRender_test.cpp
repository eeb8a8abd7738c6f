#include "match/PoisonRender.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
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
        EXPECT_EQ(MaterialOf(p)->GetVector("_ForCentre"), engine::Vector4(3, 1, 4, 0));
        EXPECT_FLOAT_EQ(MaterialOf(p)->GetFloat("_FogRadius"), PoisonRender::kOpenRadius);
    }
    render->UpdateRadius(42);
    for (PaintableObject* p : {a, b}) EXPECT_FLOAT_EQ(MaterialOf(p)->GetFloat("_FogRadius"), 42);
}

// A surface destroyed with its level ends the pass; the ones after it keep their radius.
TEST_F(PoisonRenderTest, AGoneSurfaceEndsThePassWithoutHarm) {
    PaintableObject* a = Paintable();
    PaintableObject* b = Paintable();
    render->AddPaintables({a, b});
    engine::Object::DestroyImmediate(a->gameObject());
    render->UpdateRadius(42);
    EXPECT_FLOAT_EQ(MaterialOf(b)->GetFloat("_FogRadius"), PoisonRender::kOpenRadius);
}

}  // namespace
