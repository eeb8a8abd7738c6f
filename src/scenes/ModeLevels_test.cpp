// The royal-battle and tutorial level documents, their mode sections and what they build.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Resources.h"
#include "match/Level.h"
#include "match/PlayerPoint.h"
#include "match/RoyalBattleLevel.h"
#include "match/RoyalBattleLevelComponents.h"
#include "match/SwimWall.h"
#include "match/TutorialController.h"
#include "match/TutorialLevel.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelScene.h"
#include "scenes/RoyalBattleLevelParts.h"
#include "scenes/TutorialLevelParts.h"
#include "support/EngineTest.h"
#include "ui/tutorial_level/Hint.h"

namespace {

using namespace Tolvern;
using nlohmann::json;

// Reads and parses the file anew on each call, so a test can edit the value it gets without
// touching another test's copy. The parse throws on text that is not JSON, which fails the calling
// test.
json Document(const std::string& address) {
    return json::parse(engine::Resources::ReadAllText("levels/" + address + ".json"));
}

class ModeLevelsTest : public engine::testing::EngineTest {
protected:
    // Registration comes before any test body because Load asks for the level scenes by address.
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
    }
    // Steps frames until the additive load reports done, giving up after 20. A late or failed load
    // is recorded as a failure but does not stop the test, since a fatal assertion cannot be used
    // in a function that returns a value. Callers therefore check the returned level for null
    // themselves.
    Level* Load(const std::string& address) {
        auto op = engine::Addressables::LoadSceneAsync(address, engine::LoadSceneMode::Additive, true, 100);
        for (int i = 0; i < 20 && !op->IsDone(); ++i) StepFrame();
        EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::Succeeded) << address;
        return Level::Current();
    }
};

TEST_F(ModeLevelsTest, RoyalBattleLevelHasTenTeamsItsComponentsAndWhiteBorder) {
    // The cast gives null both for a missing level and for a level of another type, so the one
    // assertion below covers both.
    auto* level = dynamic_cast<RoyalBattleLevel*>(Load(Scenes::kRoyalBattleLevel));
    ASSERT_NE(level, nullptr);
    level->Init();
    EXPECT_EQ(level->CharactersCount(), 10);
    // A set drops duplicates: ten points of which two share a team would leave a size of 9 and
    // fail.
    std::set<Team> teams;
    for (PlayerPoint* p : level->SpawnPoints()) teams.insert(p->Team());
    EXPECT_EQ(teams.size(), 10u);
    // The player's team is drawn from Team2 .. Team9.
    for (int t = 1; t <= 8; ++t) EXPECT_TRUE(teams.count(static_cast<Team>(t))) << t;
    auto* components = level->gameObject()->GetComponent<RoyalBattleLevelComponents>();
    ASSERT_NE(components, nullptr);
    // The component has to refer to this very level instance; being present on the object is not
    // enough.
    EXPECT_EQ(components->_level, level);
    EXPECT_FALSE(level->MovePoints().empty());
    const engine::Color white = level->BorderColor();
    EXPECT_EQ(white, engine::Color(1, 1, 1, 1));
}

TEST_F(ModeLevelsTest, TutorialLevelIsLaidOutToTheCourse) {
    Level* level = Load(Scenes::kTutorialLevel);
    ASSERT_NE(level, nullptr);
    TutorialLevel* anchor = TutorialLevel::Instance();
    ASSERT_NE(anchor, nullptr);
    TutorialController* c = anchor->Controller();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->_swimWall, nullptr);
    EXPECT_TRUE(c->_swimWall->_collider->isTrigger());
    for (Hint* h : {c->_moveHint, c->_fightHint, c->_swimHint, c->_fillTurretHint, c->_fillTowerHint})
        EXPECT_NE(h, nullptr);
    // The player starts before x = 50 is crossed, the passage ends past 7.85, the tower is across
    // the bridge; the deck's parent is at the origin so its mixed coordinates hold.
    level->Init();
    // Fatal on a wrong count, because the next lines read element 0.
    ASSERT_EQ(level->SpawnPoints().size(), 3u);
    // The course runs towards smaller x, so a start before the line means a larger x than the
    // line's.
    EXPECT_GT(level->SpawnPoints()[0]->Position().x, TutorialController::kRunDoneX);
    EXPECT_EQ(level->SpawnPoints()[0]->Team(), Team::Team1);
    EXPECT_EQ(level->TowerPoints().size(), 1u);
    EXPECT_EQ(level->TurretPoints().size(), 1u);
    EXPECT_EQ(c->_bridgeTransform->parent()->position(), engine::Vector3(0, 0, 0));
    // The level's load event starts the first stage.
    level->OnLoadEventInvoke();
    // No frame is stepped after the load event, so the running stage and the bridge's height must
    // already hold when that call returns.
    EXPECT_TRUE(c->_run);
    EXPECT_NEAR(c->_bridgeTransform->localPosition().y, TutorialController::kBridgeDownY, 1e-5);
    // The first stage's end points the arrow at the first enemy.
    c->_onRunDone.Invoke();
    EXPECT_TRUE(c->_arrowTransform->gameObject()->activeSelf());
    EXPECT_NEAR(c->_arrowTransform->position().x, 21.65f, 1e-4);
}

// Each breach of the mode sections is one named error; old documents still load.
TEST(ModeLevelDocumentTest, SectionBreachesAreRefusedWithTheirReason) {
    // The edit is a plain function pointer, so its lambdas can capture nothing. The reason is a
    // fragment to be found in the error, not the whole message.
    struct Case {
        const char* what;
        const char* level;
        void (*edit)(json&);
        const char* reason;
    };
    // Each case makes one edit to a bundled document. The radius of 5 is a breach only while the
    // lower bound in that document is above 5. The case with both modes copies a complete tutorial
    // section, so the combination is what gets refused.
    const Case cases[] = {
        {"section in schema 1", Scenes::kRoyalBattleLevel, [](json& j) { j["schema"] = 1; },
         "royalBattle: needs schema 2"},
        {"zone upside down", Scenes::kRoyalBattleLevel,
         [](json& j) { j["royalBattle"]["zone"]["maxRadius"] = 5; }, "royalBattle.zone.maxRadius: must not be below"},
        {"no box health", Scenes::kRoyalBattleLevel, [](json& j) { j["royalBattle"]["boxes"]["health"] = 0; },
         "royalBattle.boxes.health: must be positive"},
        {"misspelt zone member", Scenes::kRoyalBattleLevel,
         [](json& j) { j["royalBattle"]["zone"]["center"] = json::array({0, 0, 0}); }, "unknown member \"center\""},
        {"both modes", Scenes::kRoyalBattleLevel,
         [](json& j) { j["tutorial"] = Document(Scenes::kTutorialLevel)["tutorial"]; }, "either a royal battle"},
        {"flat swim wall", Scenes::kTutorialLevel, [](json& j) { j["tutorial"]["swimWall"]["size"][1] = 0; },
         "tutorial.swimWall.size: must be positive"},
        {"hint missing", Scenes::kTutorialLevel, [](json& j) { j["tutorial"]["hints"].erase("swim"); },
         "missing \"swim\""},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one breach from hiding behind an earlier one.
        json j = Document(c.level);
        c.edit(j);
        auto r = Scenes::ParseLevelDocument(j.dump());
        EXPECT_FALSE(r.document) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
    // The unedited documents must parse, otherwise the refusals above could come from the
    // documents and not from the edits.
    for (const char* level : {Scenes::kRoyalBattleLevel, Scenes::kTutorialLevel, Scenes::kTeamBrawlLevel})
        EXPECT_TRUE(Scenes::ParseLevelDocument(Document(level).dump()).document) << level;
    json old = Document(Scenes::kTeamBrawlLevel);
    // The same edit is refused for royal battle in the first case; here schema 1 is accepted, so
    // the old number alone is no error.
    old["schema"] = 1;
    EXPECT_TRUE(Scenes::ParseLevelDocument(old.dump()).document);
}

}  // namespace
