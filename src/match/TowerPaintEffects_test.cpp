// The liquid paint's wobble and the blow-up's paint units.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/TowerPaintAnimator.h"
#include "match/TowerPaintUnitExplosion.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class TowerPaintEffectsTest : public engine::testing::EngineTest {};

// Amplitude 0.5 and speed 2 make the x offset 0.5 * sin(2t) and the z offset 0.5 * sin(-3t). The
// expected values are recomputed from the time the last stepped frame left, so no further frame
// may run before the checks.
TEST_F(TowerPaintEffectsTest, LiquidWobblesWithTwoSinesOfTheGameTime) {
    auto* go = GameObject::Create("Paint");
    go->transform()->SetPosition({1, 2, 3});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // The checks below read the wobble back from this material, so the renderer needs one before
    // the frames run.
    r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* liquid = go->AddComponent<TowerPaintAnimator>();
    liquid->_maxWobble = 0.5f;
    liquid->_speed = 2;
    StepFrames(30);
    const float t = engine::Time::time();
    EXPECT_FLOAT_EQ(liquid->WobbleAmountX(), 0.5f * std::sin(t * 2));
    EXPECT_FLOAT_EQ(liquid->WobbleAmountZ(), 0.5f * std::sin(t * 2 * -1.5f));
    // Exact equality holds because both fields are given the same float in Update.
    EXPECT_EQ(liquid->CurrentWobble(), liquid->WobbleAmountZ());
    auto m = r->material();
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleAmountX"), liquid->WobbleAmountX());
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleAmountZ"), liquid->WobbleAmountZ());
    // The y of the position set above, which shows that the object's place reaches the material as
    // well.
    EXPECT_FLOAT_EQ(m->GetVector("_Position").y, 2);
}

TEST_F(TowerPaintEffectsTest, UnitsAreMadeInactiveAndAllSwitchedOnByTheExplosion) {
    engine::Templates::Register("PaintUnit", [] {
        auto* unit = GameObject::Create("PaintUnit");
        unit->AddComponent<TowerPaintUnit>();
        return unit;
    });
    engine::Templates::Register("NotAUnit", [] { return GameObject::Create("NotAUnit"); });
    auto* go = GameObject::Create("Explosion");
    auto* explosion = go->AddComponent<TowerPaintUnitExplosion>();
    // Init reads the template and the count, so both must be set before it is called.
    explosion->_unitTemplate = engine::Template("PaintUnit");
    explosion->_unitsCount = 5;
    explosion->_unitUpForce = 3;
    explosion->Init();
    ASSERT_EQ(explosion->Units().size(), 5u);
    for (TowerPaintUnit* u : explosion->Units()) {
        EXPECT_FALSE(u->gameObject()->activeSelf());
        EXPECT_EQ(u->transform()->parent(), go->transform());
    }
    explosion->MakeExplosion();
    for (TowerPaintUnit* u : explosion->Units()) EXPECT_TRUE(u->gameObject()->activeSelf());

    // Only four (x, z) pairs can come up. The chance that one given pair stays away for 200 even
    // draws is 0.75^200, about 1e-25, so the exact set comparison does not depend on luck.
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 d = explosion->GetRandomDirection();
        EXPECT_EQ(d.y, 3);
        seen.insert({d.x, d.z});
    }
    EXPECT_EQ(seen, (std::set<std::pair<float, float>>{{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}));

    // A template that is no paint unit, or none at all, makes nothing and says so.
    auto* other = GameObject::Create("Explosion2")->AddComponent<TowerPaintUnitExplosion>();
    other->_unitTemplate = engine::Template("NotAUnit");
    other->_unitsCount = 3;
    // Init makes the first copy, finds no TowerPaintUnit on it and destroys it at once, so the
    // child count is already 0 without a frame being stepped.
    other->Init();
    EXPECT_TRUE(other->Units().empty());
    EXPECT_EQ(other->transform()->childCount(), 0);
    EXPECT_TRUE(logs().Contains("the unit template \"NotAUnit\" has no TowerPaintUnit"));
    // No template was registered under this name, so Init stops before it makes a copy.
    other->_unitTemplate = engine::Template("Missing");
    other->Init();
    EXPECT_TRUE(logs().Contains("no unit template \"Missing\""));
}

}  // namespace
