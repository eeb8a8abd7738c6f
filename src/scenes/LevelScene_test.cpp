#include "scenes/LevelScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Resources.h"
#include "match/BasePoint.h"
#include "match/Level.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "match/TowerTeleportPoint.h"
#include "match/TurretPoint.h"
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
        {"future schema", [](json& j) { j["schema"] = 2; }, "schema: version 2 is not supported"},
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
    EXPECT_EQ(garbage.error, "not a JSON document");
}

// Fixed spread of six on one point is fine: the limit is only for randomised spawns.
TEST(LevelDocumentTest, SixPerTeamPassWhenNoPointRandomises) {
    json j = TeamBrawlJson();
    j["charactersPerTeam"] = 6;
    for (auto& s : j["spawnPoints"]) s["randomizePosition"] = false;
    EXPECT_TRUE(Scenes::ParseLevelDocument(j.dump()).document);
}

}  // namespace
