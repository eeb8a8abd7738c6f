/*
 * Exercises the team brawl and royal battle providers and the static helpers they share, on small
 * scenes of dummy targets, one floor and a few blocks. Targets sit in global registries and kinds
 * come from global chance tables, so the fixture clears them between tests. Within a test, flags
 * and positions are changed step by step, so later expectations depend on the state left by
 * earlier lines.
 */
#include "characters/TargetProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/TeamBrawlTargetAI.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/MovePoint.h"
#include "match/Targets.h"
#include "support/EngineTest.h"

using namespace Tolvern;
using engine::Vector3;

namespace {

// A target whose team, place, kind and flags a test sets directly. It gives the same answer to
// every team, so telling friend from foe is left to the provider.
struct Dummy : ITargetable {
    Dummy(::Tolvern::Team t, Vector3 p, TargetType k = TargetType::Enemy) : team(t), position(p), kind(k) {}
    ::Tolvern::Team team;
    Vector3 position;
    TargetType kind;
    bool targetable = true;
    bool priority = false;
    ::Tolvern::Team Team() override { return team; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return targetable; }
    TargetType GetTargetType() override { return kind; }
    bool IsPriorityTarget() override { return priority; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    Vector3 GetTargetPosition() override { return position; }
};

class TargetProviderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Targets::_().ClearAllTargets();
        engine::Random::InitState(5);
    }
    void TearDown() override {
        // The registries hold plain pointers to the dummies, so they are emptied before the
        // fixture frees those.
        Targets::_().ClearAllTargets();
        MainTargetChance::SetTables({}, {});
        TargetProvider::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    Dummy* Add(Vault2<ITargetable*>& list, Team team, Vector3 at, TargetType kind = TargetType::Enemy) {
        dummies.push_back(std::make_unique<Dummy>(team, at, kind));
        list.Add(dummies.back().get());
        return dummies.back().get();
    }
    // A hundred equal entries make every draw in [0, 100) yield this kind, whatever the seed.
    static std::vector<TargetType> Table(TargetType kind, int n = 100) { return std::vector<TargetType>(n, kind); }
    // A 100 × 100 floor with its top at y = 0, built into a navigation mesh, and move points.
    void NavLevel() {
        auto* go = engine::GameObject::Create("floor");
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->size({100, 1, 100});
        std::vector<Vector3> v;
        std::vector<int> t;
        engine::NavMeshBuilder::CollectGeometry(-1, v, t);
        engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::Build(v, t));
    }
    MovePoint* Point(Vector3 at, float radius = 2) {
        auto* go = engine::GameObject::Create("point");
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<MovePoint>();
        p->_radius = radius;
        Targets::_().MovePoints().Add(p);
        return p;
    }
    void Wall(Vector3 at) {
        auto* go = engine::GameObject::Create("block");
        go->SetLayer(engine::LayerMask::NameToLayer("DetectBlock"));
        go->transform()->SetPosition(at);
        // Placed at height 0 it reaches from -5 to 5, enough to stop a sight line raised by 2.
        go->AddComponent<engine::BoxCollider>()->size({1, 10, 10});
    }
    std::vector<std::unique_ptr<Dummy>> dummies;
};

TEST_F(TargetProviderTest, TeamBrawlFightTargetsEnemiesInSightThenTowersThenTurrets) {
    TeamBrawlTargetAI ai(Targets::_());
    Targets& t = Targets::_();
    const Vector3 p(0, 0, 0), f(1, 0, 0);
    Dummy* enemy = Add(t.Characters(), Team::Team2, {10, 0, 0});
    // Distance and height limits are both exclusive: 10 fails at a range of 10, and height 1 fails
    // at an upper bound of 1.
    struct Case {
        const char* what;
        Vector3 at;
        float minY, maxY;
        bool found;
    } cases[] = {
        {"exactly at the perception distance", {10, 0, 0}, -5, 5, false},
        {"just inside", {9.99f, 0, 0}, -5, 5, true},
        {"1 higher with bounds of 1 (strict)", {5, 1, 0}, -1, 1, false},
        {"just below the upper bound", {5, 0.9f, 0}, -1, 1, true},
    };
    for (const Case& c : cases) {
        enemy->position = c.at;
        EXPECT_EQ(ai.TryGetTarget(p, 10, c.minY, c.maxY, Team::Team1, f) == enemy, c.found) << c.what;
    }
    Add(t.Characters(), Team::Team1, {3, 0, 0});  // a teammate is never a target
    enemy->position = {5, 0, 0};
    Wall({2.5f, 0, 0});
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team1, f), nullptr);  // a "DetectBlock" on the line
    enemy->targetable = false;

    // Towers only for the player's team while the win hack is on.
    Dummy* behind = Add(t.Towers(), Team::Team2, {-14, 0, 0}, TargetType::Tower);
    // About (-2.4, 0, 13.8), 100 degrees off the facing direction. Both towers are 14 away, beyond
    // the 10 passed in, and the one straight behind was registered first, so direction decides
    // between them.
    Vector3 at100(14 * std::cos(100 * 3.14159265f / 180), 0, 14 * std::sin(100 * 3.14159265f / 180));
    Dummy* side = Add(t.Towers(), Team::Team2, at100, TargetType::Tower);
    ai.SetPlayerTeam(Team::Team1);
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team1, f), side);
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team3, f), nullptr);
    ai.EnableWinHack(false);
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team3, f), side);
    // Towers come before turrets, so they have to step aside for the turret to be found.
    behind->targetable = side->targetable = false;

    // The block still stands on the line to the turret, which is expected to be found all the
    // same.
    Dummy* turret = Add(t.Turrets(), Team::Team2, {10, 2.5f, 0}, TargetType::Turret);
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team3, f), turret);
    turret->position = {10, 1.5f, 0};
    EXPECT_EQ(ai.TryGetTarget(p, 10, -5, 5, Team::Team3, f), nullptr);

    // The turret's own target: in front within detectDot, flat.
    enemy->targetable = true;
    // Removed at once, since the block would also cross the line to (5, 3, 5): at x = 2.5 that
    // line has z = 2.5.
    engine::Object::DestroyImmediate(engine::GameObject::Find("block"));
    enemy->position = {5, 3, 5};
    EXPECT_EQ(ai.TryGetCharacterTargetForTurret(p, 10, Team::Team1, f, 0.5f), enemy);  // 45°: 0.707
    EXPECT_EQ(ai.TryGetCharacterTargetForTurret(p, 10, Team::Team1, f, 0.8f), nullptr);
}

TEST_F(TargetProviderTest, TeamBrawlMoveTargetsFollowPriorityThenTheTable) {
    NavLevel();
    Point({10, 0.5f, 10});
    TeamBrawlTargetAI ai(Targets::_());
    Targets& t = Targets::_();
    Dummy* own = Add(t.Towers(), Team::Team1, {0, 0, 30}, TargetType::Tower);
    Dummy* pushed = Add(t.Towers(), Team::Team3, {30, 0, 0}, TargetType::Tower);

    MainTargetChance::SetTables(Table(TargetType::Tower), {});
    TargetRef r = ai.GetRandomTarget(Team::Team1, {});
    EXPECT_EQ(r->GetTargetType(), TargetType::RandomP);  // towers become places under the win hack
    // The mesh point nearest the move point need not match it exactly, hence the tolerances; y
    // drops from 0.5 to the floor.
    EXPECT_NEAR(r->GetTargetPosition().x, 10, 0.5f);
    EXPECT_NEAR(r->GetTargetPosition().y, 0, 0.3f);
    ai.EnableWinHack(false);
    EXPECT_EQ(ai.GetRandomTarget(Team::Team2, {})->GetTargetType(), TargetType::Tower);

    MainTargetChance::SetTables(Table(TargetType::RandomP), {});
    // The table now offers places only, so getting a tower proves that priority goes before the
    // draw.
    own->priority = true;
    EXPECT_EQ(ai.GetRandomTarget(Team::Team1, {}).get(), own);
    ai.SetPlayerPushTeam(Team::Team3);
    EXPECT_EQ(ai.GetRandomTarget(Team::Team1, {}).get(), pushed);  // the player's side follows the push
    EXPECT_EQ(ai.GetRandomTarget(Team::Team2, {})->GetTargetType(), TargetType::RandomP);

    MainTargetChance::SetTables(Table(TargetType::RBToken), {});
    try {
        ai.GetRandomTarget(Team::Team2, {});
        ADD_FAILURE() << "no throw";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalit Target Type!");
    }
    // Entries 0 to 59, 60 to 84 and 85 to 99 belong to the three kinds, so the checks sit on the
    // borders.
    TargetChance chance{{TargetType::RandomP, TargetType::Tower, TargetType::Turret}, {60, 25, 15}};
    auto indices = chance.CalcIndices();
    ASSERT_EQ(indices.size(), 100u);
    EXPECT_EQ(indices[59], TargetType::RandomP);
    EXPECT_EQ(indices[60], TargetType::Tower);
    EXPECT_EQ(indices[85], TargetType::Turret);
}

// Every way a draw can come up empty ends after the bounded draws with one error and a place
// at the asker, for both providers.
TEST_F(TargetProviderTest, DrawsThatFindNothingEndInAPlaceAtTheAsker) {
    // Each row takes away something its kind needs. The box row also lacks mesh and move point,
    // because a royal bot that gets no box is otherwise given a place, as the royal battle test
    // shows for an untargetable one.
    struct Case {
        const char* what;
        bool royal;
        TargetType kind;
        bool navMesh, movePoint;
        int tableSize;
    } cases[] = {
        {"empty tower registry", false, TargetType::Tower, true, true, 100},
        {"no move points", false, TargetType::RandomP, true, false, 100},
        {"no navigation data", false, TargetType::RandomP, false, true, 100},
        {"a move point off the mesh", false, TargetType::RandomP, true, true, 100},
        {"a table short of 100", false, TargetType::RandomP, true, true, 0},
        {"royal: enemy draw on no characters", true, TargetType::Enemy, true, true, 100},
        {"royal: no navigation data", true, TargetType::RandomP, false, true, 100},
        {"royal: no boxes", true, TargetType::RBLootBox, false, false, 100},
    };
    // Runs on over the cases: the log is expected to keep earlier errors, so each case must add
    // exactly one.
    size_t errors = 0;
    for (const Case& c : cases) {
        engine::Engine::Reset();
        Targets::_().ClearAllTargets();
        if (c.navMesh) NavLevel();
        // The set-up is read from the case's text, so rewording that row would put the point back
        // on the floor.
        const bool offMesh = std::string(c.what).find("off the mesh") != std::string::npos;
        if (c.movePoint) Point(offMesh ? Vector3(500, 0, 0) : Vector3(10, 0.5f, 10));
        std::vector<TargetType> table = Table(c.kind, c.tableSize);
        TeamBrawlTargetAI tb(Targets::_());
        BattleRoyalTargetAI br(Targets::_());
        ITargetProvider& ai = c.royal ? static_cast<ITargetProvider&>(br) : tb;
        if (c.royal) MainTargetChance::SetTables({}, table);
        else MainTargetChance::SetTables(table, {});
        // Under the win hack a tower draw would become a place at the move point, and the empty
        // registry would go untested.
        tb.EnableWinHack(false);
        TargetRef r = ai.GetRandomTarget(Team::Team2, {7, 1, 7});
        ASSERT_TRUE(r) << c.what;
        // The asker stands away from the move point at (10, 0.5, 10), so an exact match points to
        // the fallback place.
        EXPECT_EQ(r->GetTargetPosition(), Vector3(7, 1, 7)) << c.what;
        EXPECT_EQ(r->GetTargetType(), TargetType::RandomP) << c.what;
        EXPECT_EQ(logs().OfType(engine::LogType::Error).size(), ++errors) << c.what;
        EXPECT_TRUE(logs().Contains("No move target after 16 draws")) << c.what;
    }
}

TEST_F(TargetProviderTest, RoyalBattleTakesTheNearestEnemyThenBoxesAndTokensTheFirstInSight) {
    NavLevel();
    Point({10, 0.5f, 10});
    BattleRoyalTargetAI ai(Targets::_());
    Targets& t = Targets::_();
    Add(t.Characters(), Team::Team2, {8, 0, 0});
    // Registered second but nearer, 5 against 8, so a provider that took the first entry would
    // fail the check.
    Dummy* near = Add(t.Characters(), Team::Team3, {0, 0, 5});
    const Vector3 p(0, 0, 0), f(1, 0, 0);
    EXPECT_EQ(ai.TryGetTarget(p, 20, -5, 5, Team::Team1, f), near);
    EXPECT_EQ(ai.CurrentTarget(), near);
    // This search is expected to return the first registered character, 8 away and within the 9
    // passed in, although the other is nearer.
    EXPECT_EQ(ai.TryGetCharacterTargetToken(p, 9), t.Characters()[0]);
    for (int i = 0; i < 2; ++i) static_cast<Dummy*>(t.Characters()[i])->targetable = false;
    Dummy* box = Add(t.LootBoxes(), Team::Neutral, {5, 0, 0}, TargetType::RBLootBox);
    EXPECT_EQ(ai.TryGetTarget(p, 20, -5, 5, Team::Team1, f), box);
    EXPECT_EQ(ai.TryGetCharacterTargetToken(p, 9), nullptr);

    MainTargetChance::SetTables({}, Table(TargetType::RBLootBox));
    EXPECT_EQ(ai.GetRandomTarget(Team::Team1, {}).get(), box);
    box->targetable = false;  // in the poison: a place instead
    TargetRef r = ai.GetRandomTarget(Team::Team1, {});
    EXPECT_EQ(r->GetTargetType(), TargetType::RandomP);
    // The z of 10 is the move point's, so the place was sampled there and is not the fallback at
    // the asker's origin.
    EXPECT_NEAR(r->GetTargetPosition().z, 10, 0.5f);
    EXPECT_THROW(ai.SetPlayerPushTeam(Team::Team2), engine::NotImplementedException);
    EXPECT_EQ(ai.TryGetCharacterTargetForTurret(p, 10, Team::Team1, f, 0), nullptr);
}

TEST_F(TargetProviderTest, TheStaticSlotStartsWithTeamBrawlAndLineOfSightIgnoresItsDistance) {
    // Holds because TearDown empties the slot and Current() then builds the team brawl provider.
    EXPECT_NE(dynamic_cast<TeamBrawlTargetAI*>(TargetProvider::Current()), nullptr);
    TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
    EXPECT_NE(dynamic_cast<BattleRoyalTargetAI*>(TargetProvider::Current()), nullptr);
    // Passing 1 for a clear line of 50 here, and 1000 for the blocked one below, shows that the
    // argument changes nothing.
    EXPECT_TRUE(TargetProvider::IsReached({0, 0, 0}, {50, 0, 0}, 1));
    Wall({25, 0, 0});
    EXPECT_FALSE(TargetProvider::IsReached({0, 0, 0}, {50, 0, 0}, 1000));
    // At x = 25 this line is at z = 10, while the block ends at z = 5.
    EXPECT_TRUE(TargetProvider::IsReached({0, 0, 0}, {50, 0, 20}, 1));  // passes beside the block
}

}  // namespace
