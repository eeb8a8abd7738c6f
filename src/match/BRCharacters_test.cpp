/*
 * Plays royal-battle endings through the real eliminations, rewards and end handler, wired
 * together by hand as a scene would wire them. A test fields the player and some bots, lets them
 * die one at a time, and the match-ended event then leads to the rewards, which work out place and
 * cups and start the end sequence. Places, cups, analytics lines and the result screen are read
 * back at the far end of that chain. Targets, the analytics pointer and the connection flag are
 * shared by the whole program, so each set-up puts them into a known state.
 */
#include "match/BRCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterTokenHandler.h"
#include "core/Game.h"
#include "economy/LevelFinishBattlePass.h"
#include "match/BRMatchEndRewards.h"
#include "match/BattleRoyalOffMode.h"
#include "match/CharactersController.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/RbTokenContainer.h"
#include "match/RoyalBattleLevelComponents.h"
#include "match/Targets.h"
#include "engine/ui/Text.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "saves/PlayerPrefsExtension.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/AnalyticsRecorder.h"
#include "support/RoyalBattleFighters.h"
#include "ui/AliveCounter.h"
#include "ui/Combo.h"
#include "ui/WinController.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

namespace {

class RoyalBattleEndTest : public engine::testing::RoyalBattleFighters {
protected:
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        Scenes::RegisterRoyalBattleTemplates();
        Saves::GameTime::IsConnectedToInternet = true;
        Game::Analytics = &analytics;
        Targets::_().ClearAllTargets();

        auto* scene = GameObject::Create("Main");
        roster = scene->AddComponent<CharactersController>();
        auto* modeGo = GameObject::Create("BattleRoyalOffMode");
        // Kept inactive, since enabling the mode would start loading a level.
        modeGo->SetActive(false);
        mode = modeGo->AddComponent<BattleRoyalOffMode>();
        auto* level = GameObject::Create("Level");
        tokens = GameObject::Create("Tokens")->AddComponent<RbTokenContainer>();
        tokens->_tokenPool._prefab = engine::Template(Scenes::kRBTokenTemplate);
        tokens->_tokenPool._count = 10;
        tokens->GenerateTokens();
        mode->_levelComponents = level->AddComponent<RoyalBattleLevelComponents>();
        mode->_levelComponents->_tokenContainer = tokens;

        eliminations = scene->AddComponent<BRCharacters>();
        eliminations->_modeController = mode;
        eliminations->_characterController = roster;
        eliminations->_aliveCounter = counter = scene->AddComponent<AliveCounter>();
        eliminations->_comboSystem = combo = scene->AddComponent<Combo>();
        // The rewards are created a few lines further down. That works because the listener reads
        // the member when the match ends, not now, so no match may end during the set-up.
        eliminations->_onMatchEnded.AddListener([this] {
            ++ended;
            rewards->CalcBRRewards();
        });

        rewards = scene->AddComponent<BRMatchEndRewards>();
        rewards->_battlePass = GameObject::Create("BattlePass")->AddComponent<LevelFinishBattlePass>();
        // Starts switched off, so a test can tell whether the rewards turned it on.
        rewards->_battlePass->gameObject()->SetActive(false);
        rewards->_mode = mode;
        ends = scene->AddComponent<LevelEndHandler>();
        ends->_winController = winScreen = scene->AddComponent<WinController>();
        rewards->_levelEndHandler = ends;
        rewards->_onPlace.AddListener([this](int place) { places.push_back(place); });
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer must be cleared before
        // the fixture goes.
        Game::Analytics = nullptr;
        Targets::_().ClearAllTargets();
        RoyalBattleFighters::TearDown();
    }

    // The player and `bots` bots, each listed as the roster lists them.
    void Field(int bots) {
        player = MakePlayer({0, 0, 0});
        Targets::_().Characters().Add(player);
        for (int i = 0; i < bots; ++i) {
            fighters.push_back(MakeBot({3.f * (i + 1), 0, 0}, 30, static_cast<Team>(i + 1)));
            Targets::_().Characters().Add(fighters.back());
        }
    }
    // Calls the elimination handler directly instead of raising the roster's event. The killer has
    // to be set first, because the handler reads it from the victim; null means nobody gets the
    // kill.
    void Die(Character* victim, Character* killer) {
        victim->_killer = killer;
        eliminations->RemoveCharacterDropHisLoot(victim);
    }
    // Counts what has left the pool, which holds only if the pool began with the ten tokens of the
    // set-up.
    int TokensDropped() const { return 10 - tokens->_tokenPool.Count(); }

    engine::testing::AnalyticsRecorder analytics;
    CharactersController* roster = nullptr;
    BattleRoyalOffMode* mode = nullptr;
    RbTokenContainer* tokens = nullptr;
    BRCharacters* eliminations = nullptr;
    AliveCounter* counter = nullptr;
    Combo* combo = nullptr;
    BRMatchEndRewards* rewards = nullptr;
    LevelEndHandler* ends = nullptr;
    WinController* winScreen = nullptr;
    Player* player = nullptr;
    std::vector<Character*> fighters;
    std::vector<int> places;
    int ended = 0;
};

// Places from the fighters left when the player is out, or 1 when the player outlives them all;
// places 1 to 5 gain cups and play the win sequence, 6 to 10 lose cups and play the loss.
TEST_F(RoyalBattleEndTest, PlaceDecidesCupsAndResult) {
    struct Case {
        int bots;
        bool playerDies;
        int place, cups;
        bool win;
        const char* reason;
    };
    // With the player out, the place is the number of bots left plus one: 5 bots give place 6 and
    // -1 cup, 9 give place 10 and -5. In the first case the only bot dies, the player is alive,
    // and the place is 1.
    const Case cases[] = {
        {1, false, 1, 10, true, "player_left"},
        {1, true, 2, 8, true, "player_dead"},
        {5, true, 6, -1, false, "player_dead"},
        {9, true, 10, -5, false, "player_dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Targets::_().ClearAllTargets();
        fighters.clear();
        places.clear();
        analytics.lines.clear();
        // The same eliminations serve all the cases. Without this the end state of the previous
        // case would still be entered and the next match would not raise its end.
        eliminations->ResetMatch();
        // The screen's count runs on from case to case, so only the difference tells whether this
        // ending was shown.
        const int shownBefore = winScreen->ShownCount();
        Field(c.bots);
        if (c.playerDies)
            Die(player, fighters.back());
        else
            Die(fighters.front(), player);
        EXPECT_TRUE(eliminations->IsGameEnded());
        EXPECT_EQ(places, std::vector<int>{c.place});
        EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(LevelEndHandler::kCupsKey), c.cups);
        // Gains carry an explicit plus sign; a loss already brings its minus from to_string.
        EXPECT_EQ(rewards->_battlePass->ShownChange(), (c.cups > 0 ? "+" : "") + std::to_string(c.cups));
        EXPECT_TRUE(rewards->_battlePass->gameObject()->activeSelf());
        // Stops the test here if nothing was recorded, as the next check reads the first line.
        ASSERT_EQ(analytics.lines.size(), 1u);
        EXPECT_EQ(analytics.lines[0], std::string("level end ") + (c.playerDies ? "loss " : "win ") + c.reason +
                                          " RoyalBattle 0 0 " + std::to_string(c.place));
        StepFrames(200);  // the end sequence's wait
        EXPECT_EQ(winScreen->ShownCount(), shownBefore + 1);
        EXPECT_EQ(winScreen->ShownWin(), c.win);
        // The next level's load clears the ending.
        LevelController::OnBeforeLoadLevel.Raise();
        for (Character* f : fighters) f->gameObject()->SetActive(false);
        player->gameObject()->SetActive(false);
    }
    // The hero-way record keeps the running total: 10 + 8 - 1 - 5.
    ASSERT_TRUE(Saves::Save::_BattlePass::SaveBattlePassStruct);
    EXPECT_EQ(Saves::Save::_BattlePass::SaveBattlePassStruct->CupCount, 12);
    EXPECT_EQ(rewards->_battlePass->ShownTotal(), 12);
}

TEST_F(RoyalBattleEndTest, EliminationsCountDownDropHalfTheTokensAndEndOnce) {
    Field(3);
    counter->_text = GameObject::Create("CounterText")->AddComponent<engine::Text>();
    // Three tokens: two drop; the counter shows the three left; no end yet.
    for (int i = 0; i < 3; ++i) fighters[0]->Tokens->AddToken();
    Die(fighters[0], player);
    EXPECT_EQ(TokensDropped(), 2);
    EXPECT_EQ(fighters[0]->Tokens->TokenCount, 3);  // the count itself stays
    EXPECT_EQ(counter->PlayersLeft(), 3);
    const std::string label = counter->_text->text();
    // Only the number at the end of the label is checked, so its wording may change.
    EXPECT_EQ(label.substr(label.size() - 2), " 3") << label;
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(combo->ComboCount(), 1);
    // A zone death has no killer: no drop without tokens, no combo.
    Die(fighters[1], nullptr);
    EXPECT_EQ(TokensDropped(), 2);
    EXPECT_EQ(combo->ComboCount(), 1);
    EXPECT_EQ(counter->PlayersLeft(), 2);
    // The third bot is its own killer, which gives the player no credit. Only the player is left
    // now, so the count of 1 ends the match.
    Die(fighters[2], fighters[2]);
    EXPECT_EQ(ended, 1);
    // A later death (the poison takes the winner) neither ends nor pays again.
    Die(player, nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(places, std::vector<int>{1});
    for (int n : {0, 1, 3, 4}) EXPECT_EQ(BRCharacters::TokensToDrop(n), (n + 1) / 2);
}

// The eliminations stay enabled in the main scene between matches: each start must clear the
// end, or the second royal battle never ends and never pays.
TEST_F(RoyalBattleEndTest, SecondMatchEndsAndPaysAgainAfterTheStartClearsTheEnd) {
    Field(1);
    Die(fighters[0], player);
    ASSERT_EQ(ended, 1);
    StepFrames(200);
    // Two separate things remember the ending: the end handler, cleared by the load event, and the
    // eliminations, cleared by ResetMatch. Both are cleared here before the second match, in which
    // the fresh player and bot must give place 1 once more.
    LevelController::OnBeforeLoadLevel.Raise();
    eliminations->ResetMatch();
    fighters.clear();
    Targets::_().ClearAllTargets();
    Field(1);
    Die(fighters[0], player);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(places, (std::vector<int>{1, 1}));
}

// Offline the level is left: no place, cups or result screen.
TEST_F(RoyalBattleEndTest, OfflineEndLeavesWithoutPaying) {
    Saves::GameTime::IsConnectedToInternet = false;
    Saves::PlayerPrefsExtension::SetInt(LevelEndHandler::kCupsKey, 77);
    Field(1);
    Die(fighters[0], player);
    // The match still ends as usual; it is the rewards that turn back before naming a place, so
    // the place listener hears nothing.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(places.empty());
    EXPECT_TRUE(ends->IsEnding());
    EXPECT_FALSE(rewards->_battlePass->gameObject()->activeSelf());
    // The same wait after which an online ending has shown its result screen.
    StepFrames(200);
    EXPECT_EQ(winScreen->ShownCount(), 0);
}

}  // namespace
