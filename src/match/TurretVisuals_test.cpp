/*
 * Checks what the turret's visual components write into materials and transforms, reading the
 * values back by shader property name. The fixture builds one TurretRenderer over three meshes,
 * and the selection and colour tests drive it directly. The gauge test uses a jar of its own,
 * while the flash test points a TurretFlasher at the fixture's renderer and needs a level camera,
 * because a flash depends on the screen. Time moves only through StepFrame and StepFrames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/TurretFlasher.h"
#include "match/TurretJarRender.h"
#include "match/TurretRenderer.h"
#include "support/EngineTest.h"
#include "ui/CamerasController.h"

namespace {

using namespace Tolvern;

// Each slot gets a material of its own, so a value written to one slot cannot show up in another
// and hide a wrong index.
engine::MeshRenderer* MeshWith(int materials) {
    auto* r = engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> all;
    for (int i = 0; i < materials; ++i) all.push_back(std::make_shared<engine::Material>(nullptr));
    r->SetSharedMaterials(all);
    return r;
}

class TurretVisualsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Turret");
        // The object stays inactive until the three renderer fields are set, so that activation
        // finds them filled.
        go->SetActive(false);
        paint = MeshWith(1);
        body = MeshWith(3);
        leg = MeshWith(1);
        renderer = go->AddComponent<TurretRenderer>();
        renderer->_paintRenderer = paint;
        renderer->_mainRenderer = body;
        renderer->_nijkaRenderer = leg;
        go->SetActive(true);
    }
    // The index is not checked: body has slots 0 to 2, paint and leg have slot 0 only.
    engine::Material& M(engine::MeshRenderer* r, int i) { return *r->materials()[i]; }
    engine::MeshRenderer *paint = nullptr, *body = nullptr, *leg = nullptr;
    TurretRenderer* renderer = nullptr;
};

TEST_F(TurretVisualsTest, SelectionOutlinesBodyAndLegAndUnselectingRestoresTheGlass) {
    renderer->SetSelected();
    EXPECT_FLOAT_EQ(M(body, 0).GetFloat("_OutlineScale2"), 4.2f);
    EXPECT_FLOAT_EQ(M(body, 1).GetFloat("_OutlineScale2"), 4.2f);
    EXPECT_FLOAT_EQ(M(leg, 0).GetFloat("_OutlineScale2"), 9.4f);
    // Slot 2 of the body is the glass. It gets a glow instead of the outline of slots 0 and 1, and
    // unselecting must put back white at power 2 rather than zero.
    EXPECT_FLOAT_EQ(M(body, 2).GetFloat("_GlowPower"), 1.23f);
    renderer->SetUnSelected();
    EXPECT_FLOAT_EQ(M(body, 0).GetFloat("_OutlineScale2"), 0.0f);
    EXPECT_FLOAT_EQ(M(leg, 0).GetFloat("_OutlineScale2"), 0.0f);
    EXPECT_EQ(M(body, 2).GetColor("_GlowColor"), engine::Color::white);
    EXPECT_FLOAT_EQ(M(body, 2).GetFloat("_GlowPower"), 2.0f);
}

// Neutral at creation and neutral by team both show the death paint colour on body and paint;
// a team shows its pour colour.
TEST_F(TurretVisualsTest, NeutralShowsTheDeathPaintColour) {
    const engine::Color death = ColorHolder::DeathPaintColor();
    EXPECT_EQ(M(body, 0).GetColor("_Color"), death);
    EXPECT_EQ(M(paint, 0).GetColor("_UpColor"), death);
    renderer->SetColor(Team::Team2);
    EXPECT_EQ(M(body, 0).GetColor("_Color"), ColorHolder::RandomizedTeam(Team::Team2).Pour.Color);
    renderer->SetColor(Team::Neutral);
    EXPECT_EQ(M(body, 0).GetColor("_Color"), death);
    EXPECT_EQ(M(paint, 0).GetColor("_EdgrColor"), death);
}

TEST_F(TurretVisualsTest, GaugeShowsTheTankShare) {
    auto* jar = engine::GameObject::Create("Jar")->AddComponent<TurretJarRender>();
    jar->_renderer = MeshWith(1);
    // The jar takes a percentage and the material a share: 40 becomes a fill of 0.4.
    jar->ResetRender(40);
    EXPECT_FLOAT_EQ(jar->_renderer->material()->GetFloat("_Fill"), 0.4f);
}

// A drain flashes white during the first phase of the flash, a refill only bounces; starts
// are at most one per quarter second and only on screen.
TEST_F(TurretVisualsTest, FlashOnScreenRateLimitedWhiteOnlyForADrain) {
    auto* camGo = engine::GameObject::Create("LevelCamera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    // From here the camera looks at the origin, so a flash there is on screen and one at x =
    // 100000 is not.
    camGo->transform()->SetPosition({0, 5, -10});
    camGo->transform()->LookAt(engine::Vector3::zero);
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    cameras->levelCamera = camera;

    auto* base = engine::GameObject::Create("Base");
    auto* go = engine::GameObject::Create("Flasher");
    go->SetActive(false);
    auto* flasher = go->AddComponent<TurretFlasher>();
    flasher->_turretRenderer = renderer;
    flasher->_baseTransform = base->transform();
    // Half of the flash is the white phase, so one frame after the start the body must still read
    // full white.
    flasher->_flashPhase = 0.5f;
    // The flasher is enabled only while a flash runs, which lets the test read enabled() as "a
    // flash has started".
    flasher->SetEnabled(false);
    go->SetActive(true);
    flasher->SetDefaultPosition({0, 0, 0});

    flasher->Flash({0, 0, 0}, false);
    EXPECT_FALSE(flasher->enabled());  // too soon after creation
    // Long enough to outlast the quarter second between starts. The same wait is needed after the
    // refused off-screen call, since that one restarts the clock too.
    StepFrames(20);
    flasher->Flash({100000, 0, 0}, false);  // off screen: no flash, but the clock restarts
    EXPECT_FALSE(flasher->enabled());
    StepFrames(20);
    flasher->Flash({0, 0, 0}, false);
    ASSERT_TRUE(flasher->enabled());
    StepFrame();
    EXPECT_FLOAT_EQ(M(body, 0).GetFloat("_Flash"), 1.0f);
    EXPECT_GT(base->transform()->localScale().x, 1.0f);
    // The flash ends by itself within these frames, and it must leave both the white and the scale
    // at their resting values.
    StepFrames(20);
    EXPECT_FALSE(flasher->enabled()) << flasher->FlashAmount();
    EXPECT_FLOAT_EQ(M(body, 0).GetFloat("_Flash"), 0.0f);
    EXPECT_NEAR(base->transform()->localScale().x, 1.0f, 1e-4f);

    StepFrames(20);
    // True marks a refill: the flasher runs, yet the white stays at 0 from the first frame.
    flasher->Flash({0, 0, 0}, true);
    ASSERT_TRUE(flasher->enabled());
    StepFrame();
    EXPECT_FLOAT_EQ(M(body, 0).GetFloat("_Flash"), 0.0f);
}

}  // namespace
