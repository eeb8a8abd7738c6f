// A whole tower as a level's template makes it: the four-slot paint, its blow, destroyer and
// flag, through destruction, the next match and the online server's state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/Glass.h"
#include "match/HealthV0.h"
#include "match/Tower.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/MeshAnimator.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

class TowerLifeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
        auto* go = GameObject::Create("Tower");
        go->SetActive(false);
        go->AddComponent<engine::MeshRenderer>();
        paint = go->AddComponent<TowerPaint2>();
        blow = go->AddComponent<TowerBlow>();
        blow->_blowToMaxDuration = 0.5f;
        destroyer = go->AddComponent<TowerDestroyer>();
        for (auto** part : {&destroyer->_paint, &destroyer->_glass, &destroyer->_flag}) {
            *part = GameObject::Create("Part");
            (*part)->transform()->SetParent(go->transform());
        }
        // One glass shard and the blow-up splash.
        glass = go->AddComponent<BrokenGlass>();
        auto* shard = GameObject::Create("Shard");
        shard->transform()->SetParent(go->transform());
        shard->transform()->SetLocalPosition({1, 2, 0});
        shard->AddComponent<engine::MeshRenderer>();
        shard->AddComponent<engine::Rigidbody>();
        glass->_parts.push_back(shard->AddComponent<GlassPart>());
        destroyer->_brokenGlass = glass;
        auto* splashObject = GameObject::Create("Splash");
        splashObject->transform()->SetParent(go->transform());
        splashObject->AddComponent<engine::MeshFilter>();
        splashRenderer = splashObject->AddComponent<engine::MeshRenderer>();
        auto* changer = splashObject->AddComponent<MeshChanger>();
        changer->_meshRenderer = splashRenderer;
        destroyer->_splash = splashObject->AddComponent<MeshAnimator>();
        destroyer->_splash->_meshChanger = changer;
        destroyer->_splash->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>()};
        flag = go->AddComponent<FlagFitter>();
        flag->_handleTransform = GameObject::Create("Pole")->transform();
        flag->_flagTransform = GameObject::Create("Cloth")->transform();
        flag->_handleTransform->SetParent(go->transform());
        flag->_flagTransform->SetParent(go->transform());
        tower = go->AddComponent<Tower>();
        tower->_health = 1000;
        tower->_towerPaint = paint;
        tower->_flagFitter = flag;
        go->SetActive(true);
        tower->Init();
        tower->ActivateTower(Team::Team1);
        tower->OnTowerDestroyed.Add([this](Tower*) { events.push_back("destroyed"); });
        tower->OnTowerBlowed.Add([this](Tower*) { events.push_back("blowed"); });
        tower->OnTowerDamaged.Add([this](Tower*) { events.push_back("damaged"); });
        tower->OnTowerRepaired.Add([this](Tower*) { events.push_back("repaired"); });
    }
    bool PartsShown() const {
        return destroyer->_paint->activeSelf() && destroyer->_glass->activeSelf() && destroyer->_flag->activeSelf();
    }

    GlassPart* Shard() const { return glass->_parts[0]; }
    bool ShardShown() const { return Shard()->GetComponent<engine::MeshRenderer>()->enabled; }

    Tower* tower = nullptr;
    BrokenGlass* glass = nullptr;
    engine::MeshRenderer* splashRenderer = nullptr;
    TowerPaint2* paint = nullptr;
    TowerBlow* blow = nullptr;
    TowerDestroyer* destroyer = nullptr;
    FlagFitter* flag = nullptr;
    std::vector<std::string> events;
};

// The emptying hit starts the blow-up in the colour of the team with the most paint left; the
// blow ends after its duration and hides the tower's parts; nothing hits or targets it after.
TEST_F(TowerLifeTest, EmptyingHitBlowsTheTowerUpInTheLeadingColour) {
    tower->DoDamage(Team::Team2, 600);
    tower->DoDamage(Team::Team3, 400);
    ASSERT_FALSE(tower->IsAlive());
    EXPECT_EQ(destroyer->SplashTeam(), Team::Team2);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged", "destroyed"}));
    EXPECT_TRUE(PartsShown());
    StepFrames(20);  // 0.33 s: still swelling
    EXPECT_EQ(events.size(), 2u);
    EXPECT_GT(blow->_blowAmount, 50);
    StepFrames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged", "destroyed", "blowed"}));
    EXPECT_FLOAT_EQ(blow->_blowAmount, 100);
    EXPECT_FALSE(destroyer->_glass->activeSelf());
    const float left = paint->GetAmountOfTeam(Team::Team2);
    tower->DoDamage(static_cast<ICharacter*>(nullptr), 50);
    EXPECT_EQ(paint->GetAmountOfTeam(Team::Team2), left);
    for (Team t : {Team::Team1, Team::Team2, Team::Team4}) EXPECT_FALSE(tower->CanBeTargetForTeam(t));
}

// A pooled tower destroyed in one match stands at full health in the next, without a repair
// report, its parts shown and one full layer of its new team.
TEST_F(TowerLifeTest, ActivationAfterDestructionStandsAtFullHealth) {
    tower->DoDamage(Team::Team2, 1000);
    StepFrames(40);
    events.clear();
    tower->ActivateTower(Team::Team3);
    EXPECT_TRUE(tower->IsAlive());
    EXPECT_EQ(tower->Health()->Current01(), 1.0f);
    EXPECT_TRUE(PartsShown());
    EXPECT_EQ(paint->Layers(), (std::vector<std::pair<Team, float>>{{Team::Team3, 1.0f}}));
    EXPECT_TRUE(events.empty());
    tower->DoDamage(Team::Team1, 500);
    EXPECT_FLOAT_EQ(tower->Health()->Current01(), 0.5f);
}

// Online, only the server destroys the tower; its updates report damage on every decrease and
// a repair on reaching full; a bucket the tower cannot hold leaves the layers.
TEST_F(TowerLifeTest, ServerStateRulesTheTowerOnline) {
    tower->OnlineMode();
    tower->DoDamage(Team::Team2, 1000);
    EXPECT_TRUE(tower->IsAlive());
    events.clear();
    const std::pair<std::uint8_t, float> layers[] = {{0, 0.7f}, {1, 0.3f}};
    tower->SetCurrent(0.7f, layers);
    tower->SetCurrent(0.6f, layers);
    tower->SetCurrent(1.0f, layers);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged", "repaired"}));  // 0 -> 0.7 is neither
    const std::pair<std::uint8_t, float> bad[] = {{0, 0.5f}, {40, 0.5f}};
    tower->SetCurrent(0.9f, bad);
    EXPECT_EQ(paint->Layers(), (std::vector<std::pair<Team, float>>{{Team::Team1, 0.7f}, {Team::Team2, 0.3f}}));
    // A health the tower cannot have is refused whole, with a line: the tower keeps its health
    // and layers and stays destructible.
    for (float refused : {std::nanf(""), -0.5f, 1.5f, INFINITY}) {
        events.clear();
        const std::pair<std::uint8_t, float> other[] = {{2, 1.0f}};
        tower->SetCurrent(refused, other);
        EXPECT_FLOAT_EQ(tower->Health()->Current01(), 0.9f) << refused;
        EXPECT_TRUE(tower->IsAlive());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(paint->Layers(), (std::vector<std::pair<Team, float>>{{Team::Team1, 0.7f}, {Team::Team2, 0.3f}}));
    }
    EXPECT_EQ(logs().Count("Tower.SetCurrent: refused health"), 4);
    tower->SetCurrent(0.0f, layers);
    EXPECT_FALSE(tower->IsAlive());
    EXPECT_EQ(events.back(), "destroyed");
}

// The blow-up plays the splash in the pour-splash colours of the team with the most paint
// left and throws the shards, which lie where they fell; the next activation shows a whole
// tower again, shards hidden and back in place.
TEST_F(TowerLifeTest, BlowUpSplashesAndThrowsTheGlassAndActivationPutsItBack) {
    EXPECT_FALSE(ShardShown());
    EXPECT_TRUE(Shard()->Body()->isKinematic);
    tower->DoDamage(Team::Team2, 600);
    tower->DoDamage(Team::Team3, 400);
    engine::MaterialPropertyBlock block;
    splashRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), ColorHolder::RandomizedTeam(Team::Team2).PourSplash.Color);
    EXPECT_FALSE(destroyer->_splash->IsPlaying());
    StepFrames(32);  // the swell ends
    EXPECT_TRUE(destroyer->_splash->IsPlaying());
    EXPECT_TRUE(ShardShown());
    EXPECT_FALSE(Shard()->Body()->isKinematic);
    StepFrames(6 * 60);  // longer than the glass's break time
    EXPECT_TRUE(ShardShown());
    EXPECT_LT(Shard()->transform()->localPosition().y, 0);  // fallen, no floor here

    tower->ActivateTower(Team::Team1);
    EXPECT_FALSE(ShardShown());
    EXPECT_TRUE(Shard()->Body()->isKinematic);
    EXPECT_EQ(Shard()->Body()->velocity, Vector3::zero);
    EXPECT_EQ(Shard()->transform()->localPosition(), Vector3(1, 2, 0));
    StepFrames(10);
    EXPECT_EQ(Shard()->transform()->localPosition(), Vector3(1, 2, 0));
}

// The flag follows the tower's yaw at 0, 90 and 180 degrees and stays for any other.
TEST_F(TowerLifeTest, FlagFitsTheKnownYaws) {
    tower->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(flag->_handleTransform->localPosition(), Vector3(-4.08f, 0.61f, 0));
    tower->SetRotation(engine::Quaternion::Euler(0, 0, 0));
    EXPECT_EQ(flag->_handleTransform->localPosition(), Vector3(4.074f, 0.61f, 0));
    tower->SetRotation(engine::Quaternion::Euler(0, 270, 0));
    EXPECT_EQ(flag->_handleTransform->localPosition(), Vector3(4.074f, 0.61f, 0));
}

TEST(HealthV1Test, FillsAndDrainsInHealthUnits) {
    HealthV1 health(50, 100);
    std::vector<float> changes;
    int full = 0, empty = 0;
    health.OnChanged().Add([&](float c) { changes.push_back(c); });
    health.OnFilledUp().Add([&] { ++full; });
    health.OnDrainedDown().Add([&] { ++empty; });
    health.Fill(80);
    health.Fill(5);  // already full: nothing
    EXPECT_EQ(health.CurrentHp(), 100);
    health.Drain(120);
    health.Drain(1);  // already empty: nothing
    EXPECT_EQ(health.CurrentHp(), 0);
    EXPECT_EQ(changes, (std::vector<float>{80, -120}));
    EXPECT_EQ(full, 1);
    EXPECT_EQ(empty, 1);
    health.SetCurrent01(0.25f);
    EXPECT_FLOAT_EQ(health.Current01(), 0.25f);
}

}  // namespace
