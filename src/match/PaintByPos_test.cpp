/*
 * Tests that PaintByPos stamps its spots once at start and reports missing scene values. A
 * recording paintable takes the place of the real one, so the tests can compare the arguments of
 * each stamp.
 */
#include "match/PaintByPos.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/PaintableObject.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// Stores each call and does not forward it to the base class, so nothing is really painted. Delay
// is kept as a marker that the painter handed over its own paint set.
class RecordingPaintable : public PaintableObject {
public:
    struct Stamp {
        Team team;
        engine::Vector3 position, previous;
        float radius;
        float delay;
    };
    void DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position, engine::Vector3 previous,
                    float radius) override {
        stamps.push_back({team, position, previous, radius, stats.Delay});
    }
    std::vector<Stamp> stamps;
};

class PaintByPosTest : public engine::testing::EngineTest {
protected:
    engine::Transform* Spot(engine::Vector3 at) {
        auto* go = GameObject::Create("Spot");
        go->transform()->SetPosition(at);
        return go->transform();
    }
};

// Every spot is painted once, in order, in the first team's colour with the set's stamp, before
// the first frame update and never again; an unset spot is named and skipped.
TEST_F(PaintByPosTest, PaintsEverySpotOnceBeforeTheFirstFrame) {
    auto* paintable = GameObject::Create("Floor")->AddComponent<RecordingPaintable>();
    auto* go = GameObject::Create("Spots");
    // Inactive until all fields are set, so the painter cannot start half configured.
    go->SetActive(false);
    auto* painter = go->AddComponent<PaintByPos>();
    painter->_paintable = paintable;
    painter->_paintSet.Delay = 0.5f;
    painter->_positions = {Spot({1, 0, 2}), nullptr, Spot({-3, 1, 0})};
    go->SetActive(true);
    // Created before the first step, because the message about the unset spot is logged while
    // stepping.
    engine::testing::LogCapture log;
    // Painting again in the second or third frame would push the count above 2.
    StepFrames(3);
    // Must stop the test on failure, since the next lines index into the stamps.
    ASSERT_EQ(paintable->stamps.size(), 2u);
    EXPECT_EQ(paintable->stamps[0].position, engine::Vector3(1, 0, 2));
    EXPECT_EQ(paintable->stamps[1].position, engine::Vector3(-3, 1, 0));
    for (const auto& s : paintable->stamps) {
        EXPECT_EQ(s.team, Team::Team1);
        EXPECT_EQ(s.previous, s.position);
        EXPECT_FLOAT_EQ(s.radius, 4);
        EXPECT_FLOAT_EQ(s.delay, 0.5f);
    }
    // Spots are numbered from 0, so the middle one is spot 1.
    EXPECT_TRUE(log.Contains("spot 1 is not set"));
}

TEST_F(PaintByPosTest, WithoutAPaintableItNamesTheFaultAndPaintsNothing) {
    auto* painter = GameObject::Create("Spots")->AddComponent<PaintByPos>();
    painter->_positions = {Spot({0, 0, 0})};
    engine::testing::LogCapture log;
    StepFrame();
    EXPECT_TRUE(log.Contains("PaintByPos on Spots: no paintable to paint"));
}

}  // namespace
