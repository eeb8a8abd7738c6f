#include "scenes/LevelScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Png.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Resources.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "match/IComponentsCache.h"
#include "match/BasePoint.h"
#include "match/LevelComponents.h"
#include "match/Targets.h"
#include "match/TowerSpawner.h"
#include "match/TurretSpawner.h"
#include "match/Level.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/TowerTeleportPoint.h"
#include "match/TurretPoint.h"
#include "match/TurretFill.h"
#include "paint/PaintablePlatform.h"
#include "scenes/LevelDocument.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;
using nlohmann::json;

json TeamBrawlJson() {
    return json::parse(engine::Resources::ReadAllText("levels/TeamBrawl_01.json"));
}

// The document in schema 2 with the level's turret values written out.
json& WithTurret(json& j) {
    j["schema"] = 2;
    j["turret"] = {{"tankMaxHealth", 800}, {"detectRate", 0.5}, {"shotPeriod", 0.6}, {"barrelMoveTime", 0.25},
                   {"headRiseTime", 0.5}};
    return j;
}

class LevelSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
    }
    // Loads `address` additively through the addressables and runs frames until it is done.
    std::shared_ptr<engine::SceneOperation> Load(const std::string& address) {
        auto op = engine::Addressables::LoadSceneAsync(address, engine::LoadSceneMode::Additive, true, 100);
        for (int i = 0; i < 20 && !op->IsDone(); ++i) StepFrame();
        return op;
    }
};

// The shipped level as the match sees it after its first activation.
TEST_F(LevelSceneTest, TeamBrawlLevelBuildsEveryPointPlatformAndItsNavMesh) {
    auto op = Load(Scenes::kTeamBrawlLevel);
    ASSERT_EQ(op->Status(), engine::AsyncOperationStatus::Succeeded);
    Level* level = Level::Current();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject()->scene(), op->Result().scene());
    auto task = level->ActivateLevel();
    StepFrames(12);
    EXPECT_EQ(level->TeamCount(), 4);
    EXPECT_EQ(level->CharactersPerTeam(), 5);
    EXPECT_GT(level->LevelDuration(), 0);
    EXPECT_EQ(level->PaintableObjects().size(), 9u);
    for (PaintableObject* p : level->PaintableObjects()) EXPECT_NE(dynamic_cast<PaintablePlatform*>(p), nullptr);
    ASSERT_EQ(level->SpawnPoints().size(), 4u);
    ASSERT_EQ(level->TowerPoints().size(), 4u);
    EXPECT_EQ(level->TurretPoints().size(), 2u);
    EXPECT_EQ(level->MovePoints().size(), 9u);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(level->SpawnPoints()[t]->Team(), static_cast<Team>(t));
        EXPECT_EQ(level->TowerPoints()[t]->Team(), static_cast<Team>(t));
        ASSERT_EQ(level->TeleportPoints().count(static_cast<Team>(t)), 1u);
    }
    EXPECT_EQ(level->TurretPoints()[0]->Team(), Team::Neutral);
    EXPECT_FLOAT_EQ(level->TurretPoints()[0]->ActivateDistance(), 20);
    ASSERT_NE(level->NavMeshData(), nullptr);
    // Every spawn point stands on the walkable mesh.
    int handle = engine::NavMesh::AddNavMeshData(level->NavMeshData());
    for (PlayerPoint* s : level->SpawnPoints()) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(s->Position(), &hit, 1.0f, engine::NavMesh::AllAreas))
            << ToString(s->Team());
    }
    engine::NavMesh::RemoveNavMeshData(handle);
}

// Turrets stand on the level's turret points as the scene wakes; the towers of every tower
// place, with the document's health, come with the level's load event, as the mode starter
// raises it once the map is enabled. The level's own lists name its floors and roaming points.
TEST_F(LevelSceneTest, TeamBrawlLevelGetsItsTurretsAtOnceAndItsTowersOnItsLoadEvent) {
    ASSERT_EQ(Load(Scenes::kTeamBrawlLevel)->Status(), engine::AsyncOperationStatus::Succeeded);
    Level* level = Level::Current();
    auto task = level->ActivateLevel();
    StepFrames(12);
    TurretSpawner* turrets = TurretSpawner::Current();
    ASSERT_NE(turrets, nullptr);
    ASSERT_EQ(turrets->Items().Count(), static_cast<int>(level->TurretPoints().size()));
    for (int i = 0; i < turrets->Items().Count(); ++i) {
        EXPECT_EQ(turrets->Items()[i]->transform()->position(), level->TurretPoints()[static_cast<size_t>(i)]->Position());
        EXPECT_EQ(turrets->Items()[i]->Team(), Team::Neutral);
    }
    EXPECT_EQ(Targets::_().Turrets().Count(), 2);
    TowerSpawner* towers = TowerSpawner::Current();
    ASSERT_NE(towers, nullptr);
    EXPECT_EQ(towers->Items().Count(), 0);

    level->OnLoadEventInvoke();
    ASSERT_EQ(towers->Items().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        Tower* tower = towers->Items()[i];
        BasePoint* place = level->TowerPoints()[static_cast<size_t>(i)];
        EXPECT_EQ(tower->Team(), place->Team());
        EXPECT_EQ(tower->Position(), place->Position());
        EXPECT_EQ(tower->gameObject()->layer(), Layers::TowerLayer());
        EXPECT_EQ(tower->_health, 1000);
        EXPECT_TRUE(tower->IsAlive());
    }
    EXPECT_EQ(Targets::_().Towers().Count(), 4);
    // A shot at a tower finds it: its body is in the physics world on the tower layer, and the
    // hit handling's cache knows the object it hits.
    StepFrame();
    Tower* hitOne = towers->Items()[1];
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(hitOne->Position() + engine::Vector3(0, 20, 0), engine::Vector3(0, -1, 0), &hit, 40,
                                         1 << Layers::TowerLayer()));
    EXPECT_EQ(Game::Cache().Towers().Get(hit.collider->gameObject()), hitOne);
    // Enemy paint takes the tower's health.
    Tower* first = towers->Items()[0];
    first->DoDamage(Team::Team2, 250);
    EXPECT_FLOAT_EQ(first->Health()->Current01(), 0.75f);

    auto* root = level->gameObject();
    EXPECT_EQ(root->GetComponent<LevelComponents>()->Level(), level);
    EXPECT_EQ(root->GetComponent<LevelPlatforms>()->_currentPlatforms.size(), level->PaintableObjects().size());
    EXPECT_EQ(root->GetComponent<LevelMovePoints>()->_currentPoints, level->MovePoints());
    engine::testing::LogCapture log;
    level->PlayLevel();
    EXPECT_TRUE(log.Contains("LevelSettings"));
}

// A level with fixed paint spots gets them in the first team's colour when it starts, on its
// named floor, and the level's turrets take the document's tank.
TEST_F(LevelSceneTest, PaintSpotsAndTurretValuesOfTheDocumentReachTheLevel) {
    json j = TeamBrawlJson();
    WithTurret(j)["paintByPos"] = {{"platform", "Plaza"}, {"spots", {{0, 0, 0}}}};
    j["turret"]["tankMaxHealth"] = 500;
    auto parsed = Scenes::ParseLevelDocument(j.dump());
    ASSERT_TRUE(parsed.document) << parsed.error;
    Level* level = nullptr;
    LoadScene([&](engine::Scene) { level = Scenes::BuildLevel(*parsed.document); }, "Spots");
    ASSERT_NE(level, nullptr);
    auto task = level->ActivateLevel();
    StepFrames(12);
    ASSERT_NE(TurretSpawner::Current(), nullptr);
    ASSERT_GT(TurretSpawner::Current()->Items().Count(), 0);
    EXPECT_FLOAT_EQ(TurretSpawner::Current()->Items()[0]->Fill()->_maxHealth, 500);

    PaintablePlatform* plaza = nullptr;
    for (PaintableObject* p : level->PaintableObjects())
        if (p->gameObject()->name() == "Plaza") plaza = dynamic_cast<PaintablePlatform*>(p);
    ASSERT_NE(plaza, nullptr);
    EXPECT_FALSE(plaza->CanSwimOnPoint(Team::Team1, {0, 0, 0}));
    level->OnLoadEventInvoke();
    StepFrames(30);
    EXPECT_TRUE(plaza->CanSwimOnPoint(Team::Team1, {0, 0, 0}));
    EXPECT_FALSE(plaza->CanSwimOnPoint(Team::Team1, {12, 0, 12}));
}

// The fly-over's points reach the level in order with their leg's seconds (none given: 0); a
// negative leg is refused with its place named.
TEST_F(LevelSceneTest, PresentPointsCarryTheirLegSeconds) {
    json j = TeamBrawlJson();
    j["presentPoints"] = {{{"position", {0, 40, -90}}, {"euler", {25, 0, 0}}},
                          {{"position", {90, 35, 0}}, {"euler", {25, 270, 0}}, {"moveDuration", 2.5}}};
    auto parsed = Scenes::ParseLevelDocument(j.dump());
    ASSERT_TRUE(parsed.document) << parsed.error;
    Level* level = nullptr;
    LoadScene([&](engine::Scene) { level = Scenes::BuildLevel(*parsed.document); }, "Present");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->PresentPoints().size(), 2u);
    EXPECT_EQ(level->PresentPoints()[0].Position(), engine::Vector3(0, 40, -90));
    EXPECT_EQ(level->PresentPoints()[0].MoveDuration(), 0);
    EXPECT_EQ(level->PresentPoints()[1].MoveDuration(), 2.5f);
    EXPECT_EQ(level->PresentPoints()[1].Rotation(), engine::Quaternion::Euler(25, 270, 0));
    j["presentPoints"][1]["moveDuration"] = -1;
    auto refused = Scenes::ParseLevelDocument(j.dump());
    EXPECT_FALSE(refused.document);
    EXPECT_NE(refused.error.find("presentPoints[1].moveDuration"), std::string::npos) << refused.error;
}

// The loaded level seen from above, one texel per unit over x, z in [-80, 80): the floor found by
// rays cast straight down into the physics world (grey), spawn points in their team's colour,
// tower places as squares, turret places white, roaming points black. Kept as a picture a person
// can look at; TOLVERN_WRITE_GOLDEN=1 writes it anew.
TEST_F(LevelSceneTest, TopDownPictureOfTheLoadedLevelMatchesTheStoredOne) {
    ASSERT_EQ(Load(Scenes::kTeamBrawlLevel)->Status(), engine::AsyncOperationStatus::Succeeded);
    StepFrame();
    Level* level = Level::Current();
    level->Init();
    constexpr int kSize = 160;
    engine::Texture2D picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const engine::Vector3 from(x - 80 + 0.5f, 20, y - 80 + 0.5f);
            const bool floor = engine::Physics::Raycast(from, engine::Vector3(0, -1, 0), nullptr, 40);
            picture.SetPixel(x, y, floor ? engine::Color(0.6f, 0.6f, 0.6f, 1) : engine::Color(0.1f, 0.2f, 0.4f, 1));
        }
    const engine::Color teams[] = {{0.2f, 0.4f, 1, 1}, {1, 0.2f, 0.3f, 1}, {1, 0.6f, 0.1f, 1}, {0.4f, 0.9f, 0.2f, 1}};
    auto stamp = [&](engine::Vector3 p, int half, engine::Color c) {
        const int cx = static_cast<int>(std::floor(p.x)) + 80, cy = static_cast<int>(std::floor(p.z)) + 80;
        for (int y = std::max(0, cy - half); y <= std::min(kSize - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(kSize - 1, cx + half); ++x) picture.SetPixel(x, y, c);
    };
    for (MovePoint* m : level->MovePoints()) stamp(m->Position(), 0, engine::Color(0, 0, 0, 1));
    for (TurretPoint* t : level->TurretPoints()) stamp(t->Position(), 1, engine::Color(1, 1, 1, 1));
    for (BasePoint* t : level->TowerPoints()) stamp(t->Position(), 2, teams[static_cast<int>(t->Team())]);
    for (PlayerPoint* s : level->SpawnPoints()) stamp(s->Position(), 1, teams[static_cast<int>(s->Team())]);

    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/levels/TeamBrawl_01_top.png";
    if (std::getenv("TOLVERN_WRITE_GOLDEN")) { ASSERT_TRUE(picture.SavePng(golden)); }
    engine::PngImage expected, mine;
    ASSERT_TRUE(engine::Png::ReadFile(golden, expected));
    std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    ASSERT_TRUE(engine::Png::Decode(bytes.data(), bytes.size(), mine));
    EXPECT_EQ(mine.width, expected.width);
    EXPECT_EQ(mine.rgba, expected.rgba);
}

// An address without a readable document is refused before any object is made, with one error
// naming the address and the file.
TEST_F(LevelSceneTest, MissingDocumentMakesNoObjectAndNamesAddress) {
    Scenes::RegisterLevelScene("NoSuchLevel");
    engine::testing::LogCapture log;
    auto op = Load("NoSuchLevel");
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(Level::Current(), nullptr);
    EXPECT_TRUE(op->Result().scene().GetRootGameObjects().empty());
    auto errors = log.OfType(engine::LogType::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("Level \"NoSuchLevel\": cannot read"), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("levels/NoSuchLevel.json"), std::string::npos);
}

TEST(LevelDocumentTest, ShippedTeamBrawlDocumentPasses) {
    auto r = Scenes::ParseLevelDocument(TeamBrawlJson().dump());
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(r.document->name, Scenes::kTeamBrawlLevel);
    ASSERT_TRUE(r.document->tower);
    EXPECT_GT(r.document->tower->health, 0);
}

// Each breach of the level rules is one named error, never a partial level.
TEST(LevelDocumentTest, BreachesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* reason;
    };
    const Case cases[] = {
        {"future schema", [](json& j) { j["schema"] = 3; }, "schema: version 3 is not supported"},
        {"turret values in a schema 1 document", [](json& j) { WithTurret(j)["schema"] = 1; },
         "turret: needs schema 2"},
        {"turret tank of nothing", [](json& j) { WithTurret(j)["turret"]["tankMaxHealth"] = 0; },
         "turret.tankMaxHealth: must be positive"},
        {"turret value missing", [](json& j) { WithTurret(j)["turret"].erase("shotPeriod"); },
         "missing \"shotPeriod\""},
        {"spots on no platform",
         [](json& j) { WithTurret(j)["paintByPos"] = {{"platform", "Roof"}, {"spots", {{0, 0, 0}}}}; },
         "no platform is named \"Roof\""},
        {"paint without spots",
         [](json& j) { WithTurret(j)["paintByPos"] = {{"platform", "Plaza"}, {"spots", json::array()}}; },
         "paintByPos.spots: needs at least one spot"},
        {"no border colour", [](json& j) { j["borderColors"] = json::array(); }, "at least one border colour"},
        {"second spawn of a team",
         [](json& j) { j["spawnPoints"][1]["team"] = "Team1"; }, "a second spawn point of Team1"},
        {"six per team with random spread",
         [](json& j) { j["charactersPerTeam"] = 6; }, "at most 5 where spawn positions are randomised"},
        {"zero tower health", [](json& j) { j["tower"]["health"] = 0; }, "tower.health: must be positive"},
        {"tower without teleport area",
         [](json& j) { j["teleportPoints"].erase(2); }, "Team3 has a tower but no teleport area"},
        {"team beyond the level's", [](json& j) { j["towerPoints"][0]["team"] = "Team5"; },
         "not one of the level's 4"},
        {"unknown member", [](json& j) { j["levelDurration"] = 3; }, "unknown member \"levelDurration\""},
        {"missing platforms", [](json& j) { j.erase("platforms"); }, "missing \"platforms\""},
        {"text for a number", [](json& j) { j["levelDuration"] = "120"; }, "levelDuration: must be a whole number"},
        {"position beyond a float", [](json& j) { j["platforms"][0]["position"][0] = 1e39; },
         "position[0]: out of range"},
        {"size beyond a float", [](json& j) { j["platforms"][0]["size"][1] = 1e39; }, "size[1]: out of range"},
        {"tower points without values", [](json& j) { j.erase("tower"); }, "needs its tower values"},
    };
    for (const Case& c : cases) {
        json j = TeamBrawlJson();
        c.edit(j);
        auto r = Scenes::ParseLevelDocument(j.dump());
        EXPECT_FALSE(r.document) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
    auto garbage = Scenes::ParseLevelDocument("{\"schema\": 1,");
    EXPECT_FALSE(garbage.document);
    EXPECT_EQ(garbage.error, "not a JSON document at line 1");
    EXPECT_EQ(Scenes::ParseLevelDocument("{\n\"schema\": 1,\n\"name\" 2}").error, "not a JSON document at line 3");
    // A number beyond a double is refused by the reader, not thrown at the caller.
    Scenes::LevelDocumentResult huge;
    EXPECT_NO_THROW(huge = Scenes::ParseLevelDocument("{\"name\": 1e999}"));
    EXPECT_FALSE(huge.document);
    EXPECT_EQ(huge.error, "not a JSON document (a number too large)");
}

// Documents of the first schema still load: they only lack the members the second one added.
TEST(LevelDocumentTest, SchemaOneDocumentStillPassesWithDefaultTurretValues) {
    json j = TeamBrawlJson();
    j["schema"] = 1;
    auto r = Scenes::ParseLevelDocument(j.dump());
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_FLOAT_EQ(r.document->turret.tankMaxHealth, 800);
    EXPECT_FALSE(r.document->paintByPos);
}

// Fixed spread of six on one point is fine: the limit is only for randomised spawns.
TEST(LevelDocumentTest, SixPerTeamPassWhenNoPointRandomises) {
    json j = TeamBrawlJson();
    j["charactersPerTeam"] = 6;
    for (auto& s : j["spawnPoints"]) s["randomizePosition"] = false;
    EXPECT_TRUE(Scenes::ParseLevelDocument(j.dump()).document);
}

}  // namespace
