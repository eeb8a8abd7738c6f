// Power tokens on their template: drops from boxes and from dead characters, the landing
// search, the wait for a collector and the pick flight with its gains.
#include "match/RbTokenContainer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/IHealth.h"
#include "characters/TargetProvider.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/RBBox.h"
#include "match/RBBoxToken.h"
#include "match/RBTokenDrop.h"
#include "match/Targets.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/RoyalBattleFighters.h"
#include "weapons/Weapon.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

class PowerTokens : public engine::testing::RoyalBattleFighters {
protected:
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        Scenes::RBTokenValues values;
        values.dropDuration = 0.5f;
        values.distanceToDetect = 3;
        values.pickDuration = 0.4f;
        values.maxDistance = 5;
        Scenes::RegisterRoyalBattleTemplates({}, values);
        TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
        container = engine::GameObject::Create("Tokens")->AddComponent<RbTokenContainer>();
        container->_tokenPool._prefab = engine::Template(Scenes::kRBTokenTemplate);
        container->_tokenPool._count = 2;
        container->GenerateTokens();
    }
    // A 40 × 40 paintable floor with its top at y = 0.
    void MakeFloor() {
        auto* floor = engine::GameObject::Create("Floor");
        floor->SetLayer(Layers::PaintPlatformLayer());
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->size({40, 1, 40});
        box->center({0, -0.5f, 0});
    }
    std::vector<RBBoxToken*> Active() const {
        std::vector<RBBoxToken*> out;
        for (int i = 0; i < container->transform()->childCount(); ++i)
            if (auto* t = container->transform()->GetChild(i)->GetComponent<RBBoxToken>())
                if (t->gameObject()->activeSelf()) out.push_back(t);
        return out;
    }
    // A token dropped from `from`, landed and waiting (listed as a loot target).
    RBBoxToken* Landed(Vector3 from) {
        container->DropTokens(1, from);
        RBBoxToken* token = Active().back();
        StepFrames(60);
        return token;
    }
    template <class T>
    static void Collect(T* c) {
        Targets::_().Characters().Add(static_cast<ITargetable*>(c));
    }
    RbTokenContainer* container = nullptr;
};

// A broken box drops one token from its first drop point however many it has; the token arcs
// up to the point's height, dips on landing and only then becomes a loot target.
TEST_F(PowerTokens, ABrokenBoxDropsOneTokenFromItsFirstPoint) {
    Scenes::RegisterRoyalBattleTemplates();
    auto* boxGo = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
    boxGo->SetActive(true);
    RBBox* box = boxGo->GetComponent<RBBox>();
    TokenDropPoint* first = box->_dropPoints[0];
    first->_radius = 0;
    first->_dropHeight = 3;
    first->transform()->SetPosition({4, 0, 0});
    for (Vector3 at : {Vector3(-4, 0, 0), Vector3(0, 0, 4)}) {
        auto* extra = engine::GameObject::Create("Extra")->AddComponent<TokenDropPoint>();
        extra->transform()->SetPosition(at);
        box->_dropPoints.push_back(extra);
    }
    const Vector3 start = first->_startPoint->position();  // 1 above the box root
    box->BoxDestroyed();
    ASSERT_EQ(Active().size(), 1u);
    RBBoxToken* token = Active()[0];
    EXPECT_EQ(token->CurrentStage(), RBBoxToken::Stage::Drop);
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 0);  // the box left, the token is not listed yet
    const float yaw = token->transform()->GetChild(0)->localEulerAngles().y;
    StepFrames(15);                                    // half of the 0.5 s flight
    EXPECT_NE(token->transform()->GetChild(0)->localEulerAngles().y, yaw);  // it spins as it falls
    EXPECT_NEAR(token->GetTargetPosition().y, start.y + 3, 1e-3);
    EXPECT_NEAR(token->GetTargetPosition().x, 2, 1e-3);
    StepFrames(15);
    EXPECT_TRUE(token->RBTokenDrop()->IsSpringing());
    StepFrames(4);  // the dip, a quarter of the flight's time, is under way: below the spot
    EXPECT_LT(token->GetTargetPosition().y, 0);
    StepFrames(5);
    EXPECT_TRUE(token->RBTokenDrop()->IsDropDone());
    EXPECT_EQ(token->CurrentStage(), RBBoxToken::Stage::Wait);
    EXPECT_NEAR((token->GetTargetPosition() - Vector3(4, 0, 0)).magnitude(), 0, 1e-3);
    ASSERT_EQ(Targets::_().LootBoxes().Count(), 1);
    EXPECT_EQ(Targets::_().LootBoxes()[0], static_cast<ITargetable*>(token));
}

// A later level's container alone drops for its boxes: the one that went with the last level
// is off the box event, and each break drops one token.
TEST_F(PowerTokens, OnlyTheCurrentLevelsContainerDropsForABox) {
    Scenes::RegisterRoyalBattleTemplates();
    engine::Object::DestroyImmediate(container->gameObject());
    auto* next = engine::GameObject::Create("NextTokens")->AddComponent<RbTokenContainer>();
    next->_tokenPool._prefab = engine::Template(Scenes::kRBTokenTemplate);
    next->GenerateTokens();
    for (int i = 0; i < 2; ++i) {
        auto* go = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
        go->SetActive(true);
        go->GetComponent<RBBox>()->BoxDestroyed();
    }
    int dropped = 0;
    for (int i = 0; i < next->transform()->childCount(); ++i)
        dropped += next->transform()->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(dropped, 2);
    container = next;
}

// Dropped from a point, each token draws its own spot 2 to 5 units away on a platform; with no
// platform under any of the five tries it lands where it started.
TEST_F(PowerTokens, TokensFromAPointLandOnPlatformsOrWhereTheyStart) {
    const Vector3 from{0, 1, 0};
    container->DropTokens(3, from);  // one more than the pool held
    StepFrames(60);
    auto landed = Active();
    ASSERT_EQ(landed.size(), 3u);
    for (RBBoxToken* t : landed) EXPECT_NEAR((t->GetTargetPosition() - from).magnitude(), 0, 1e-3);

    MakeFloor();
    StepFrame();
    std::vector<Vector3> spots;
    for (int i = 0; i < 4; ++i) spots.push_back(container->FindDropPoint(0, from));
    for (Vector3 p : spots) {
        const float horizontal = std::hypot(p.x - from.x, p.z - from.z);
        EXPECT_GE(horizontal, 2 - 1e-3);
        EXPECT_LE(horizontal, 5 + 1e-3);
        EXPECT_NEAR(p.y, 0, 1e-4);
    }
    EXPECT_NE(spots[0], spots[1]);
    EXPECT_EQ(container->FindDropPoint(RbTokenContainer::kLandingTries, from), from);
}

// The first character near the token and in sight draws it in; on arrival the collector's
// maximum health grows by a fifth of its base health (rounded half to even), the gain heals
// it, its gun hits 10 % harder and its count goes up; the token goes back to the pool.
TEST_F(PowerTokens, ACollectorGainsHealthDamageAndACount) {
    const struct {
        float baseHealth;
        int newMax;
    } table[] = {{150, 130}, {152.5f, 130}, {157.5f, 132}};
    for (const auto& row : table) {
        stats->_defaultHealth = row.baseHealth;
        auto* player = MakePlayer({20, 0, 20}, 30);
        player->Health()->SetCurrentHealth(-50);  // at 50 of 100
        RBBoxToken* token = Landed({0, 0, 0});
        EXPECT_TRUE(token->CanBeTargetForTeam(Team::Team3));
        Collect(player);
        StepFrame();
        EXPECT_EQ(token->CurrentStage(), RBBoxToken::Stage::Wait);  // too far
        player->transform()->SetPosition({2, 0, 0});
        StepFrame();
        EXPECT_EQ(token->CurrentStage(), RBBoxToken::Stage::Pick);
        EXPECT_EQ(Targets::_().LootBoxes().Count(), 0);
        StepFrames(30);
        EXPECT_FALSE(token->gameObject()->activeSelf()) << row.baseHealth;
        EXPECT_FLOAT_EQ(player->Health()->MaxHealth(), static_cast<float>(row.newMax)) << row.baseHealth;
        EXPECT_NEAR(player->Health()->Current01() * player->Health()->MaxHealth(), 50 + row.newMax - 100, 1e-3);
        EXPECT_FLOAT_EQ(player->Weapon()->Damage(), 3);
        EXPECT_EQ(player->Tokens->TokenCount, 1);
        EXPECT_EQ(player->Tokens->_tokenText->text(), "<sprite=0> 1");
        EXPECT_TRUE(player->Tokens->_tokenText->gameObject()->activeSelf());
        EXPECT_TRUE(player->Tokens->_addTokenParticle->isPlaying());
        EXPECT_TRUE(logs().Contains("MaxHP/NewHP 100/" + std::to_string(row.newMax)));
        Targets::_().Characters().Clear();
        player->gameObject()->SetActive(false);
    }
    EXPECT_EQ(container->_tokenPool.Count(), 2);  // every collected token came back
}

// A collector that dies in mid-flight lets the token go: it waits where it stopped, is a loot
// target again and the next character near it collects it; one at no distance gets it at once.
TEST_F(PowerTokens, ATokenWhoseCollectorDiesWaitsForTheNextOne) {
    RBBoxToken* token = Landed({0, 0, 0});
    auto* first = MakeBot({2.5f, 0, 0});
    auto* second = MakeBot({30, 0, 0});
    Collect(first);
    Collect(second);
    StepFrames(3);
    ASSERT_EQ(token->CurrentStage(), RBBoxToken::Stage::Pick);
    first->_isAlive = false;
    StepFrame();
    EXPECT_EQ(token->CurrentStage(), RBBoxToken::Stage::Wait);
    const Vector3 stopped = token->GetTargetPosition();
    EXPECT_GT(stopped.x, 0.01f);
    ASSERT_EQ(Targets::_().LootBoxes().Count(), 1);
    StepFrames(5);
    EXPECT_EQ(token->GetTargetPosition(), stopped);

    second->transform()->SetPosition(stopped);
    StepFrame();
    ASSERT_EQ(token->CurrentStage(), RBBoxToken::Stage::Pick);
    StepFrame();
    EXPECT_FALSE(token->gameObject()->activeSelf());
    EXPECT_EQ(second->Tokens->TokenCount, 1);
    EXPECT_EQ(first->Tokens->TokenCount, 0);
}

// One token drop per royal-battle death, also for a character the roster creates again in a
// later match: the death drops half its tokens, rounded up, once. Its count starts from 0 in
// every match.
TEST_F(PowerTokens, ADeathDropsHalfTheTokensOnceInEveryMatch) {
    auto* roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
    auto* observerGo = engine::GameObject::Create("Observer");
    observerGo->SetActive(false);
    auto* observer = observerGo->AddComponent<CharactersObserver>();
    observer->_charactersController = roster;
    observer->_onCharacterDead.AddListener([this](ICharacter* dead) {
        auto* c = dynamic_cast<Character*>(dead);
        if (!c) return;
        container->DropTokens((c->Tokens->TokenCount + 1) / 2, c->transform()->position() + Vector3(0, 1, 0));
    });
    observerGo->SetActive(true);
    auto* bot = MakeBot({10, 0, 10});
    const struct {
        int collected;
        size_t dropped;
    } matches[] = {{3, 2}, {5, 3}, {0, 0}};
    size_t before = 0;
    for (const auto& m : matches) {
        bot->gameObject()->SetActive(false);
        bot->gameObject()->SetActive(true);
        EXPECT_EQ(bot->Tokens->TokenCount, 0);
        roster->OnCharacterCreated.Raise(bot);
        for (int i = 0; i < m.collected; ++i) bot->Tokens->AddToken();
        bot->OnDead().Raise(bot);
        const size_t now = Active().size();
        EXPECT_EQ(now - before, m.dropped) << m.collected;
        before = now;
    }
}

}  // namespace
