// The poison zone: its shrinking radius and tests, what it does to boxes, tokens and roaming
// points, and its damage to the characters standing in it.
#include "match/PoisonController.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/Bot/BotTarget.h"
#include "characters/CharacterPoisonHandler.h"
#include "characters/IHealth.h"
#include "characters/Player/Swimmer.h"
#include "characters/TargetProvider.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/MovePoint.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonParticle.h"
#include "match/PoisonRender.h"
#include "match/RBBox.h"
#include "match/RBBoxHealth.h"
#include "characters/CharacterTokenHandler.h"
#include "match/RBBoxToken.h"
#include "match/RbTokenContainer.h"
#include "match/Targets.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/RoyalBattleFighters.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

class PoisonZone : public engine::testing::RoyalBattleFighters {
protected:
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        Scenes::RegisterRoyalBattleTemplates();
        TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
        auto* centre = engine::GameObject::Create("Centre");
        centre->transform()->SetPosition({0, 0, 0});
        auto* zoneGo = engine::GameObject::Create("Zone");
        render = zoneGo->AddComponent<PoisonRender>();
        render->_centre = centre->transform();
        zone = zoneGo->AddComponent<PoisonController>();
        zone->_centrePoint = centre->transform();
        zone->_poisonRender = render;
        zone->_maxRadius = 100;
        zone->_minRadius = 20;
        zone->_duration = 100;
        auto* damageGo = engine::GameObject::Create("PoisonCharacters");
        characters = damageGo->AddComponent<PoisonCharacters>();
    }
    // The zone at its given radius, not shrinking, and the character damage running.
    void HoldZoneAt(float radius) {
        zone->_maxRadius = zone->_minRadius = radius;
        zone->PreparePoison();
        zone->EnablePoison();
        characters->Controller = zone;
        characters->SetEnabled(true);
    }
    RBBox* MakeBox(Vector3 at) {
        auto* go = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
        go->transform()->SetPosition(at);
        go->SetActive(true);
        return go->GetComponent<RBBox>();
    }
    static float FogOf(RBBox* box) { return box->GetRenderer()->material()->GetFloat("_FogRadius"); }
    PoisonRender* render = nullptr;
    PoisonController* zone = nullptr;
    PoisonCharacters* characters = nullptr;
};

// 100 to 20 over 100 s: 60 after 50 s, 20 after 100 s and from then on; the cheat doubles the
// speed, so what is left takes half the time. Boxes' materials follow the radius.
TEST_F(PoisonZone, TheRadiusShrinksLinearlyAndTheCheatHalvesWhatIsLeft) {
    RBBox* box = MakeBox({0, 0, 0});
    EXPECT_FLOAT_EQ(FogOf(box), PoisonRender::kOpenRadius);
    zone->PreparePoison();
    EXPECT_FLOAT_EQ(zone->CurrentRadius(), 100);
    EXPECT_FLOAT_EQ(FogOf(box), 100);
    StepFrames(60);
    EXPECT_FLOAT_EQ(zone->CurrentRadius(), 100);  // prepared, not enabled
    zone->EnablePoison();
    const struct {
        double seconds;
        float radius;
    } table[] = {{50, 60}, {100, 20}, {130, 20}};
    double elapsed = 0;
    for (const auto& row : table) {
        StepFrame(row.seconds - elapsed);
        elapsed = row.seconds;
        EXPECT_NEAR(zone->CurrentRadius(), row.radius, 1e-3) << row.seconds;
        EXPECT_NEAR(FogOf(box), row.radius, 1e-3) << row.seconds;
    }

    zone->PreparePoison();
    StepFrame(50);  // at 60, half-way
    zone->CheatsIncZoneSpeed();
    StepFrame(25);
    EXPECT_NEAR(zone->CurrentRadius(), 20, 1e-3);

    zone->PreparePoison();
    zone->_enableCompression = false;
    StepFrame(50);
    EXPECT_FLOAT_EQ(zone->CurrentRadius(), 100);
}

// Distance on all three axes; the rim itself is safe.
TEST_F(PoisonZone, PointsBeyondTheRadiusInAnyDirectionAreInThePoison) {
    HoldZoneAt(25);
    const struct {
        Vector3 point;
        bool poisoned;
    } table[] = {{{0, 30, 0}, true}, {{25, 0, 0}, false}, {{0, 0, -25.01f}, true}, {{10, 10, 10}, false}};
    for (const auto& row : table) EXPECT_EQ(zone->IsPointInPoison(row.point), row.poisoned) << row.point.ToString();
}

// Boxes and waiting tokens in the poison stop being bot targets for good (boxes stay whole);
// roaming points in it are switched off and forgotten.
TEST_F(PoisonZone, LootAndRoamingPointsInThePoisonAreDropped) {
    RBBox* inside = MakeBox({5, 0, 0});
    RBBox* outside = MakeBox({40, 0, 0});
    std::vector<MovePoint*> points;
    for (float x : {5.0f, 40.0f, 50.0f}) {
        auto* p = engine::GameObject::Create("Point")->AddComponent<MovePoint>();
        p->transform()->SetPosition({x, 0, 0});
        points.push_back(p);
    }
    ASSERT_EQ(Targets::_().MovePoints().Count(), 3);
    zone->AddMovePoints(points);
    HoldZoneAt(30);
    StepFrame();
    EXPECT_FALSE(inside->IsInZone);
    EXPECT_TRUE(outside->IsInZone);
    EXPECT_FALSE(outside->CanBeTargetForTeam(Team::Team2));
    EXPECT_TRUE(outside->_rBBoxHealth->IsAlive());
    EXPECT_EQ(Targets::_().MovePoints().Count(), 1);
    EXPECT_EQ(Targets::_().MovePoints()[0], points[0]);
    EXPECT_EQ(zone->MovePointsLeft(), 1);
    zone->_maxRadius = zone->_minRadius = 100;
    zone->PreparePoison();
    StepFrame();
    EXPECT_TRUE(outside->IsInZone);  // never cleared
    EXPECT_EQ(Targets::_().MovePoints().Count(), 1);
}

// A token that lands in the poison is no bot target but the character next to it still takes
// it; handed out again by the pool it is a target wherever it lands.
TEST_F(PoisonZone, ATokenInThePoisonIsStillCollectedAndStartsCleanWhenReused) {
    auto* container = engine::GameObject::Create("Tokens")->AddComponent<RbTokenContainer>();
    container->_tokenPool._prefab = engine::Template(Scenes::kRBTokenTemplate);
    container->_tokenPool._count = 1;
    container->GenerateTokens();
    HoldZoneAt(10);
    container->DropTokens(1, Vector3(20, 0, 0));
    StepFrames(90);
    RBBoxToken* token = nullptr;
    for (int i = 0; i < container->transform()->childCount(); ++i)
        token = container->transform()->GetChild(i)->GetComponent<RBBoxToken>();
    ASSERT_NE(token, nullptr);
    ASSERT_EQ(token->CurrentStage(), RBBoxToken::Stage::Wait);
    EXPECT_TRUE(token->IsInZone);
    EXPECT_FALSE(token->CanBeTargetForTeam(Team::Team2));

    auto* bot = MakeBot({21, 0, 0});
    Targets::_().Characters().Add(static_cast<ITargetable*>(bot));
    StepFrames(30);
    EXPECT_EQ(bot->Tokens->TokenCount, 1);
    EXPECT_EQ(container->_tokenPool.Count(), 1);

    container->DropTokens(1, Vector3(2, 0, 0));
    EXPECT_FALSE(token->IsInZone);
    StepFrames(90);
    EXPECT_TRUE(token->CanBeTargetForTeam(Team::Team2));
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 1);
}

// A tenth of the maximum health per hit, the damage reduction divided out (200 at 0.5 loses
// 20); a multiplier of 0 takes nothing and never turns the damage into a non-number.
TEST_F(PoisonZone, EachHitTakesATenthOfTheMaximumWhateverTheMultiplier) {
    const struct {
        int maxHealth;
        float multiplier;
        float lost;
    } table[] = {{200, 0.5f, 20}, {100, 1, 10}, {150, 2, 15}, {100, 0, 0}};
    HoldZoneAt(10);
    for (const auto& row : table) {
        auto* bot = MakeBot({0, 0, 50});
        bot->Health()->SetMaxHealth(row.maxHealth);
        bot->Health()->SetCurrent01(1);
        bot->DamageMultiplier = row.multiplier;
        characters->AddCharacter(bot);
        StepFrame();
        const float left = bot->Health()->Current01() * bot->Health()->MaxHealth();
        EXPECT_NEAR(static_cast<float>(row.maxHealth) - left, row.lost, 1e-3) << row.maxHealth << " " << row.multiplier;
        characters->RemoveCharacter(bot);
    }
    EXPECT_EQ(logs().Count("not a finite number"), 0);
    EXPECT_TRUE(logs().Contains("Damage by Zone 20, max HP 200"));
}

// Standing in the poison from full health, 100 health reaches 0 with the tenth hit, nine
// seconds after the first; leaving and coming back within the second brings no extra hit. No
// swimming in the poison; the character's poison effect plays with each hit.
TEST_F(PoisonZone, HitsComeOnceASecondWhileInThePoison) {
    HoldZoneAt(10);
    auto* bot = MakeBot({0, 0, 50});
    auto* swimmer = bot->gameObject()->AddComponent<Swimmer>();
    bot->_swimmer = swimmer;
    characters->AddCharacter(bot);
    CharacterPoisonHandler* effects = bot->GetComponentInChildren<CharacterPoisonHandler>();
    ASSERT_NE(effects, nullptr);
    StepFrame();
    EXPECT_FALSE(swimmer->IsCanSwim());
    EXPECT_TRUE(effects->_hitParticle->isPlaying());
    EXPECT_FLOAT_EQ(bot->Health()->Current01(), 0.9f);
    bot->transform()->SetPosition({0, 0, 0});
    StepFrames(10);
    EXPECT_TRUE(swimmer->IsCanSwim());
    bot->transform()->SetPosition({0, 0, 50});
    StepFrames(10);
    EXPECT_FLOAT_EQ(bot->Health()->Current01(), 0.9f);  // back within the second
    StepFrames(40);
    EXPECT_FLOAT_EQ(bot->Health()->Current01(), 0.8f);
    StepFrames(8 * 60 - 1);
    EXPECT_NEAR(bot->Health()->Current01(), 0.1f, 1e-4);
    StepFrame();
    EXPECT_NEAR(bot->Health()->Current01(), 0, 1e-4);
}

// A bot roaming to a place in the poison picks another destination; one heading for a safe
// place keeps it.
TEST_F(PoisonZone, ABotHeadingIntoThePoisonChoosesAgain) {
    HoldZoneAt(10);
    auto* bot = MakeBot({0, 0, 0});
    auto* target = bot->gameObject()->AddComponent<BotTarget>();
    target->SetEnabled(false);
    target->Init(bot);
    bot->botTarget = target;
    characters->AddCharacter(bot);
    auto safe = std::make_shared<TargetPlatformPoint>(Vector3(5, 0, 0));
    target->_moveTarget = safe;
    StepFrame();
    EXPECT_EQ(target->MoveTarget(), safe.get());
    auto poisoned = std::make_shared<TargetPlatformPoint>(Vector3(30, 0, 0));
    target->_moveTarget = poisoned;
    StepFrame();
    EXPECT_TRUE(logs().Contains("My destination in the redzone: ForceUpdateMoveTarget"));
    EXPECT_NE(target->MoveTarget(), poisoned.get());
}

// Each character is listed once; the list empties when the component is switched off, and a
// character without poison effects is still damaged.
TEST_F(PoisonZone, TheListTakesEachCharacterOnceAndClearsWhenDisabled) {
    HoldZoneAt(10);
    auto* bot = MakeBot({0, 0, 50});
    for (auto* h : bot->GetComponentsInChildren<CharacterPoisonHandler>(true)) engine::Object::DestroyImmediate(h);
    characters->AddCharacter(bot);
    EXPECT_THROW(characters->AddCharacter(bot), engine::ArgumentException);
    EXPECT_EQ(characters->Count(), 1);
    StepFrame();
    EXPECT_FLOAT_EQ(bot->Health()->Current01(), 0.9f);
    characters->SetEnabled(false);
    EXPECT_EQ(characters->Count(), 0);
    characters->SetEnabled(true);
    characters->AddCharacter(bot);
    EXPECT_EQ(characters->Count(), 1);
}

// The ring's shape radius follows the value given to it.
TEST_F(PoisonZone, TheParticleRingFollowsTheRadius) {
    auto* go = engine::GameObject::Create("Ring");
    go->SetActive(false);
    auto* ring = go->AddComponent<PoisonParticle>();
    ring->_particle = go->AddComponent<engine::ParticleSystem>();
    ring->_particle->shape.radiusThickness = 0.5f;
    ring->_scale = 2;
    go->SetActive(true);
    ring->SetRadius(40);
    EXPECT_FLOAT_EQ(ring->_particle->shape.radius, 50);
}

}  // namespace
