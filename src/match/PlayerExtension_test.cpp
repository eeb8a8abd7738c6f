#include "match/PlayerExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "platform/ITolvernAD.h"
#include "saves/GameTime.h"
#include "support/PlayerLevel.h"
#include "ui/CameraShake.h"
#include "ui/Combo.h"
#include "ui/RespawnField.h"

namespace {

using namespace Tolvern;

// An advertisement network that is always ready and records what it was asked to show; the
// completion runs when the test says so.
class RecordingAd : public ITolvernAD {
public:
    bool ready = true;
    std::vector<std::string> placements;
    std::vector<float> requestTimes;
    std::function<void()> completion;
    bool IsRewardReady() override { return ready; }
    bool IsInterstitialReady() override { return ready; }
    void ShowRewardedAd(const std::string&, std::function<void(bool)>) override {}
    void ShowInterstitial(const std::string& placement, std::function<void()> onComplete) override {
        placements.push_back(placement);
        requestTimes.push_back(engine::Time::time());
        completion = std::move(onComplete);
    }
};

class PlayerExtensionTest : public engine::testing::PlayerLevelTest {
protected:
    void SetUp() override {
        PlayerLevelTest::SetUp();
        auto* go = engine::GameObject::Create("PlayerExtension");
        extension = go->AddComponent<PlayerExtension>();
        extension->_levelTimer = timer = go->AddComponent<LevelTimer>();
        extension->_respawnField = field = go->AddComponent<RespawnField>();
        extension->_comboSystem = combo = go->AddComponent<Combo>();
        extension->_cameraShake = go->AddComponent<CameraShake>();
        extension->_onPlayerRespawn.AddListener([this](ICharacter* c) { respawned.push_back(c); });
        extension->_onPlayerTeamWin.AddListener([this] { ++wins; });
        extension->_onPlayerTeamLose.AddListener([this] { ++losses; });
        Game::Ad = &ad;
        Saves::GameTime::IsConnectedToInternet = true;
        PlayerExtension::PlayerDeathCount = 0;
    }
    void TearDown() override {
        Game::Ad = nullptr;
        Saves::GameTime::IsConnectedToInternet = false;
        PlayerLevelTest::TearDown();
    }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    PlayerExtension* extension = nullptr;
    LevelTimer* timer = nullptr;
    RespawnField* field = nullptr;
    Combo* combo = nullptr;
    RecordingAd ad;
    std::vector<ICharacter*> respawned;
    int wins = 0, losses = 0;
};

// The time left in the match decides the respawn: none below 6 s, a 3 s countdown after a 1 s
// pause, and from 9 s on, with an interstitial ready and a connection, a 10 s countdown with
// the advertisement asked for 10 s after the countdown started.
TEST_F(PlayerExtensionTest, TimeLeftAdReadinessAndConnectionDecideTheRespawn) {
    const struct {
        float timeLeft;
        bool adReady;
        bool online;
        float countdown;  // 0: the player stays out
        bool ad;
    } cases[] = {
        {5.9f, true, true, 0, false},   {6.0f, true, true, 3, false},  {8.0f, true, true, 3, false},
        {9.0f, true, true, 10, true},   {30.0f, true, true, 10, true}, {30.0f, true, false, 3, false},
        {30.0f, false, true, 3, false},
    };
    int deaths = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time left " << c.timeLeft << " ad " << c.adReady << " online " << c.online);
        respawned.clear();
        ad.placements.clear();
        ad.requestTimes.clear();
        ad.ready = c.adReady;
        Saves::GameTime::IsConnectedToInternet = c.online;
        timer->SetDuration(c.timeLeft);
        player->gameObject()->SetActive(true);

        extension->RespawnPlayer(player);
        EXPECT_EQ(PlayerExtension::PlayerDeathCount, ++deaths);
        EXPECT_FALSE(player->gameObject()->activeSelf()) << "the dead player leaves the field";
        StepSeconds(0.95f);
        EXPECT_FALSE(field->IsCounting()) << "one second passes before the countdown";
        StepSeconds(0.1f);
        const float countdownStart = engine::Time::time();
        EXPECT_EQ(field->IsCounting(), c.countdown > 0);
        if (c.countdown > 0) {
            EXPECT_FLOAT_EQ(field->LastCountdown(), c.countdown);
        }
        StepSeconds(c.countdown > 0 ? c.countdown - 0.2f : 12);
        EXPECT_TRUE(respawned.empty()) << "not before the countdown ends";
        StepSeconds(0.4f);
        if (c.countdown > 0) {
            ASSERT_EQ(respawned.size(), 1u);
            EXPECT_EQ(respawned[0], player);
        } else {
            EXPECT_TRUE(respawned.empty());
        }
        ASSERT_EQ(ad.placements.size(), c.ad ? 1u : 0u);
        if (c.ad) {
            EXPECT_EQ(ad.placements[0], "after_death");
            EXPECT_NEAR(ad.requestTimes[0] - countdownStart, 10, 0.1);
        }
        StepSeconds(11);  // a late request of this case stays inside it
    }
}

// A removal of the player ends a running countdown at once; an advertisement's completion
// ends whichever countdown runs when it comes, here the one of the next death.
TEST_F(PlayerExtensionTest, ThePlayersRemovalAndTheAdCompletionEndTheCountdown) {
    timer->SetDuration(30);
    extension->RespawnPlayer(player);
    StepSeconds(1.05f);
    ASSERT_TRUE(field->IsCounting());
    ASSERT_FLOAT_EQ(field->LastCountdown(), 10);
    StepSeconds(5);
    extension->OnPlayerRemoved();
    StepFrames(2);
    EXPECT_FALSE(field->IsCounting());
    EXPECT_EQ(respawned.size(), 1u);
    EXPECT_TRUE(logs().Contains("OnPlayerRemoved"));

    extension->RespawnPlayer(player);
    StepSeconds(1.05f);
    ASSERT_TRUE(field->IsCounting());
    StepSeconds(4);  // the first death's request, 10 s after its countdown started
    ASSERT_EQ(ad.placements.size(), 1u);
    EXPECT_TRUE(field->IsCounting());
    ad.completion();
    StepFrames(2);
    EXPECT_FALSE(field->IsCounting());
    EXPECT_EQ(respawned.size(), 2u);
}

// A kill shakes the camera and counts into the combo; the player's death clears the combo.
TEST_F(PlayerExtensionTest, KillsBuildTheComboAndDeathClearsIt) {
    extension->OnPlayerMadeKill(player, nullptr);
    StepFrames(6);
    extension->OnPlayerMadeKill(player, nullptr);
    EXPECT_EQ(combo->ComboCount(), 2);
    EXPECT_EQ(extension->_cameraShake->ShakesStarted(), 1) << "the second shake came while the first ran";
    timer->SetDuration(3);
    extension->RespawnPlayer(player);
    EXPECT_EQ(combo->ComboCount(), 0);
    // A bot's death is the respawner's, not this component's.
    extension->RespawnPlayer(nullptr);
    EXPECT_EQ(PlayerExtension::PlayerDeathCount, 1);
}

// Teams taken out: the player's team is a loss; an enemy team is a win only when the player's
// team is the last one left.
TEST_F(PlayerExtensionTest, TeamRemovalsEndInAWinOnlyWhenThePlayersTeamIsLeftAlone) {
    auto* roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
    extension->_charactersController = roster;
    roster->CurrentCharacters = {{Team::Team1, {}}, {Team::Team2, {}}, {Team::Team3, {}}};
    const struct {
        Team removed;
        int wins, losses;
    } steps[] = {{Team::Team2, 0, 0}, {Team::Team3, 1, 0}, {Team::Team1, 1, 1}};
    for (const auto& s : steps) {
        if (s.removed != Team::Team1) roster->CurrentCharacters.erase(s.removed);
        extension->OnTeamRemoved(s.removed);
        EXPECT_EQ(wins, s.wins) << ToString(s.removed);
        EXPECT_EQ(losses, s.losses) << ToString(s.removed);
    }
}

// A flag change reaches the player and the player's bot teammates; other teams keep theirs.
TEST_F(PlayerExtensionTest, AFlagChangeReachesThePlayersTeammatesOnly) {
    GameSettings::SetName("Tester", false);
    GameSettings::SetCountryCode("de", false);
    ASSERT_NE(GameSettings::FlagSprite(), nullptr);
    GameSettings::SetCountryCode("fr", false);
    const engine::Sprite* before = GameSettings::FlagSprite();
    std::vector<Character*> others;
    for (Team team : {Team::Team1, Team::Team1, Team::Team2}) {
        auto* go = engine::GameObject::Create("Mate");
        auto* character = go->AddComponent<Character>();
        character->_team = team;
        character->SetFlag(before);
        Targets::_().Characters().Add(character);
        others.push_back(character);
    }
    Targets::_().Characters().Add(player);
    GameSettings::SetCountryCode("de", false);
    extension->OnPlayerFlagChanged();
    EXPECT_EQ(player->PlayerInfo().playerName, "Tester");
    EXPECT_EQ(player->PlayerInfo().countryName, "Neverland");
    EXPECT_EQ(player->PlayerInfo().countrySprite, GameSettings::FlagSprite());
    EXPECT_EQ(others[0]->PlayerInfo().countrySprite, GameSettings::FlagSprite());
    EXPECT_EQ(others[1]->PlayerInfo().countrySprite, GameSettings::FlagSprite());
    EXPECT_EQ(others[2]->PlayerInfo().countrySprite, before);
}

}  // namespace
