// The royal battle's scene parts of boxes and zone, wired as the main scene wires them.
#include "scenes/RoyalBattleTemplates.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "match/BattleRoyalOffMode.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonController.h"
#include "match/RBBox.h"
#include "match/RBBoxExt.h"
#include "characters/IHealth.h"
#include "support/RoyalBattleFighters.h"

namespace {

using namespace Tolvern;

class RoyalBattleSceneWiring : public engine::testing::RoyalBattleFighters {
protected:
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
        auto* observerGo = engine::GameObject::Create("CharactersObserver");
        observerGo->SetActive(false);
        observer = observerGo->AddComponent<CharactersObserver>();
        observer->_charactersController = roster;
        observerGo->SetActive(true);
        starter = engine::GameObject::Create("RoyalBattle");
        starter->SetActive(false);
        mode = starter->AddComponent<BattleRoyalOffMode>();
        parts = Scenes::AddRoyalBattleSceneParts(starter, observer, mode);
    }
    CharactersController* roster = nullptr;
    CharactersObserver* observer = nullptr;
    engine::GameObject* starter = nullptr;
    BattleRoyalOffMode* mode = nullptr;
    Scenes::RoyalBattleSceneParts parts;
};

// Only royal battle's rosters reach the zone's list; a match ends with the list empty, so the
// reused player of the next royal battle is listed again without a duplicate.
TEST_F(RoyalBattleSceneWiring, TheZoneListsOnlyRoyalBattleCharactersOncePerMatch) {
    auto* player = MakePlayer({0, 0, 0});
    auto* bot = MakeBot({5, 0, 0});
    PoisonCharacters* poison = parts.poisonCharacters;
    roster->OnCharacterCreated.Raise(player);  // another mode's match
    EXPECT_EQ(poison->Count(), 0);
    for (int match = 0; match < 2; ++match) {
        starter->SetActive(true);
        EXPECT_EQ(poison->enabled(), match > 0);  // switched off by itself only when made
        roster->OnCharacterCreated.Raise(player);
        roster->OnCharacterCreated.Raise(bot);
        EXPECT_EQ(poison->Count(), 2);
        StepFrame();  // the last match's zone has gone with its level
        EXPECT_FLOAT_EQ(player->Health()->Current01(), 1);
        auto* zone = engine::GameObject::Create("Zone")->AddComponent<PoisonController>();
        zone->transform()->SetPosition({100, 0, 0});  // everyone stands in the poison
        zone->_maxRadius = zone->_minRadius = 1;
        zone->PreparePoison();
        poison->Controller = zone;  // play begins
        poison->SetEnabled(true);
        StepFrame();
        EXPECT_FLOAT_EQ(player->Health()->Current01(), 0.9f);
        player->Health()->SetCurrent01(1);
        roster->OnCharacterRemoved.Raise(bot);
        EXPECT_EQ(poison->Find(bot), nullptr);
        EXPECT_NE(poison->Find(player), nullptr);
        starter->SetActive(false);  // the mode ends, the level goes
        engine::Object::DestroyImmediate(zone->gameObject());
        EXPECT_EQ(poison->Count(), 0);
    }
}

// A box the player breaks counts for the mode; the observer hears boxes from its creation on.
TEST_F(RoyalBattleSceneWiring, ABoxThePlayerBreaksCountsForTheMode) {
    Scenes::RegisterRoyalBattleTemplates();
    auto* player = MakePlayer({0, 0, -5}, 1000);
    auto* bot = MakeBot({0, 0, 5}, 1000);
    for (auto* attacker : std::initializer_list<ICharacter*>{player, bot, player}) {
        auto* go = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
        go->SetActive(true);
        go->GetComponent<RBBox>()->DoDamage(attacker, 0);
    }
    EXPECT_EQ(mode->BoxesDestroyedByPlayer, 2);
}

}  // namespace
