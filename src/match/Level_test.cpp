/*
 * Tests how a Level makes itself current, gathers the paintables and points under its root, and
 * gives out and takes back paint textures over several frames. The fixture puts one Level on an
 * empty root. Tests that need content hang children under that root before calling ActivateLevel
 * or Init, since a later Init collects nothing new. StepFrame moves the engine on by one frame,
 * which lets a test look at an activation that is only half done.
 */
#include "match/Level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "match/BasePoint.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/TowerTeleportPoint.h"
#include "match/TurretPoint.h"
#include "paint/PaintableObject.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/PaintSurface.h"

namespace {

using namespace Tolvern;

class LevelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("Level");
        level = root->AddComponent<Level>();
    }
    // The surface helper is a local, while callers go on using its game object through the
    // returned component.
    PaintableObject* AddPaintable(engine::Transform* parent) {
        engine::testing::PaintSurface surface(4.0f, 8);
        surface.go->transform()->SetParent(parent);
        return surface.go->AddComponent<PaintableObject>();
    }
    // Mask texture 1 stands in for the whole set: a paintable counts as having textures as soon as
    // that slot is filled.
    static bool HasTextures(PaintableObject* p) {
        return p->PaintableRenderer()->GetMaskTexture(1) != nullptr;
    }

    engine::GameObject* root = nullptr;
    Level* level = nullptr;
};

// Destroying the root takes the Level component with it, and Current() must then be null instead
// of pointing at the dead level.
TEST_F(LevelTest, CreatedLevelBecomesCurrentAndIsForgottenWhenDestroyed) {
    EXPECT_EQ(Level::Current(), level);
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(Level::Current(), nullptr);
}

// Paintables and spawn points are found under the root once, also below an inactive parent,
// and every paintable is announced on activation.
TEST_F(LevelTest, ActivationCollectsOnceAnnouncesAndGivesTexturesOnePerFrame) {
    PaintableObject* a = AddPaintable(root->transform());
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    // Switched off before the second paintable goes in, so that one is never active in the
    // hierarchy and a search limited to active objects would miss it.
    hidden->SetActive(false);
    PaintableObject* b = AddPaintable(hidden->transform());
    auto* spawn = engine::GameObject::Create("Spawn");
    spawn->transform()->SetParent(root->transform());
    spawn->AddComponent<PlayerPoint>();

    std::vector<PaintableObject*> announced;
    auto id = PaintableObject::OnAdded.Add([&](PaintableObject* p) { announced.push_back(p); });
    auto task = level->ActivateLevel();
    // Both paintables are announced inside the call itself, before a frame has passed, although
    // only the first has its textures by then.
    EXPECT_EQ(announced, (std::vector<PaintableObject*>{a, b}));
    EXPECT_EQ(level->SpawnPoints().size(), 1u);
    EXPECT_TRUE(HasTextures(a));
    EXPECT_FALSE(HasTextures(b));
    // With two paintables, a is served in the calling frame and b one frame later. The task needs
    // one more frame after b before it reports completion.
    StepFrame();
    EXPECT_TRUE(HasTextures(b));
    EXPECT_FALSE(task.IsCompleted());
    StepFrame();
    EXPECT_TRUE(task.IsCompleted());

    // A repeated Init must leave the count at 2; collecting again would list a and b twice.
    level->Init();
    EXPECT_EQ(level->PaintableObjects().size(), 2u);

    int unloaded = 0;
    level->_onLevelUnload.AddListener([&] { ++unloaded; });
    auto down = level->DeactivateLevel();
    // Textures are taken back at the same pace: a loses them in the calling frame, b during the
    // frames that follow.
    EXPECT_FALSE(HasTextures(a));
    EXPECT_TRUE(HasTextures(b));
    StepFrames(2);
    EXPECT_TRUE(down.IsCompleted());
    EXPECT_FALSE(HasTextures(b));
    EXPECT_EQ(unloaded, 1);
    // OnAdded is static and the handler refers to a local vector, so it has to be removed before
    // that vector goes out of scope.
    PaintableObject::OnAdded.Remove(id);
}

// With no paintables there is nothing to spread over frames, so both tasks are complete without a
// StepFrame.
TEST_F(LevelTest, EmptyLevelActivatesAndDeactivatesInTheCallingFrame) {
    EXPECT_TRUE(level->ActivateLevel().IsCompleted());
    EXPECT_TRUE(level->DeactivateLevel().IsCompleted());
}

TEST_F(LevelTest, BorderColourIsOneOfTheLevelsAndMissingColoursAreAnError) {
    // The colour list is still empty here, so there is no valid index to pick.
    EXPECT_THROW(level->BorderColor(), engine::IndexOutOfRangeException);
    level->_borderColor = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    std::set<float> reds;
    // The red channel, 1 or 0, tells the two colours apart. If both are equally likely, 64 draws
    // miss one of them with a chance of 2 in 2^64.
    for (int i = 0; i < 64; ++i) {
        engine::Color c = level->BorderColor();
        EXPECT_TRUE(c == level->_borderColor[0] || c == level->_borderColor[1]);
        reds.insert(c.r);
    }
    EXPECT_EQ(reds.size(), 2u);
}

}  // namespace

namespace {

using namespace Tolvern;

// Every kind of point is collected by its own list; teleport areas are grouped by team in
// collection order; a second Init finds nothing new and says nothing.
TEST_F(LevelTest, PointsAreCollectedByKindAndTeleportAreasGroupedByTeam) {
    auto add = [&](const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root->transform());
        return go;
    };
    add("Base")->AddComponent<BasePoint>()->_team = Team::Team2;
    add("Turret")->AddComponent<TurretPoint>();
    add("Move")->AddComponent<MovePoint>();
    std::vector<TowerTeleportPoint*> areas;
    // The teams alternate so that grouping and order both show: areas 0 and 2 belong to Team2 and
    // area 1 to Team1.
    for (Team t : {Team::Team2, Team::Team1, Team::Team2}) {
        auto* area = add("Area")->AddComponent<TowerTeleportPoint>();
        area->_team = t;
        areas.push_back(area);
    }
    engine::testing::LogCapture log;
    level->Init();
    EXPECT_EQ(level->TowerPoints().size(), 1u);
    EXPECT_EQ(level->TurretPoints().size(), 1u);
    EXPECT_EQ(level->MovePoints().size(), 1u);
    EXPECT_TRUE(level->SpawnPoints().empty());  // a tower or turret place is no spawn point
    EXPECT_EQ(level->TeleportPoints().at(Team::Team2), (std::vector<TowerTeleportPoint*>{areas[0], areas[2]}));
    EXPECT_EQ(level->TeleportPoints().at(Team::Team1), (std::vector<TowerTeleportPoint*>{areas[1]}));
    EXPECT_TRUE(log.Contains("<color=lime><i>Towers 1, Turrets 1, Spawns 0, MovePoints 1</i></color>\t\n"));
    // A base point added after the first Init is not picked up, so the count stays at 1 and no
    // second summary is logged.
    add("Late")->AddComponent<BasePoint>();
    log.Clear();
    level->Init();
    EXPECT_EQ(level->TowerPoints().size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

// The area is a square of side `radius` around the point, height kept; radius 0 is the point.
TEST_F(LevelTest, TeleportPositionStaysInItsSquare) {
    auto* area = engine::GameObject::Create("Area")->AddComponent<TowerTeleportPoint>();
    area->transform()->SetPosition(engine::Vector3(10, 2, -4));
    // Checked before _radius is set, so it also fixes the default: an untouched area returns
    // exactly its own position.
    EXPECT_EQ(area->GetRandomPositionInRadius(), engine::Vector3(10, 2, -4));
    area->_radius = 4;
    // Side 4 means at most 2 to either side of the centre: x stays within 8 to 12 and z within -6
    // to -2.
    for (int i = 0; i < 50; ++i) {
        engine::Vector3 p = area->GetRandomPositionInRadius();
        EXPECT_LE(std::abs(p.x - 10), 2.0f);
        EXPECT_LE(std::abs(p.z + 4), 2.0f);
        EXPECT_EQ(p.y, 2.0f);
    }
}

// Each call must raise its own event exactly once; separate counters would show a mix-up between
// the two.
TEST_F(LevelTest, LoadAndPlayEventsRaiseTheirSceneEvents) {
    int loaded = 0, played = 0;
    level->_onLevelLoad.AddListener([&] { ++loaded; });
    level->_onPlayLevel.AddListener([&] { ++played; });
    level->OnLoadEventInvoke();
    level->PlayLevel();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(played, 1);
}

}  // namespace
