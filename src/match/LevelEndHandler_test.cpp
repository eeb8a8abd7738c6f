/*
 * Drives LevelEndHandler by calling its entry points and stepping frames past the two-second wait,
 * then reads what the collaborators recorded. The first fixture wires the screen, counter and rank
 * components and counts the events, to check who wins, that one ending shuts out others, and the
 * offline exit. The second wires a sound bank and the vibration controller instead, to check what
 * a win or a loss plays. Raising OnBeforeLoadLevel stands for the next match in both, since it
 * clears the running ending.
 */
#include "match/LevelEndHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/PlayerWinRank.h"
#include "core/GameController.h"
#include "economy/wallets/WinCounter.h"
#include "engine/scene/GameObject.h"
#include "match/CharactersController.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "core/GameSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Templates.h"
#include "ui/AudioSourceProvider.h"
#include "ui/SoundHolder.h"
#include "ui/haptics/VibrationController.h"

namespace {

using namespace Tolvern;

// Leaves _levelController and _sounds null, so the sequences skip the unloading, level number and
// sound steps. The tests therefore see only the wait, the events, the counters and the result
// screen.
class LevelEndHandlerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Match");
        // Kept inactive while the fields are filled, so the components are enabled fully wired.
        go->SetActive(false);
        ender = go->AddComponent<LevelEndHandler>();
        ender->_levelTimer = go->AddComponent<LevelTimer>();
        ender->_charactersController = go->AddComponent<CharactersController>();
        ender->_uIController = go->AddComponent<UIController>();
        ender->_winController = go->AddComponent<WinController>();
        ender->_winCounter = go->AddComponent<WinCounter>();
        ender->_playerWinRank = go->AddComponent<PlayerWinRank>();
        ender->_onGameOver.AddListener([this] { ++gameOvers; });
        ender->_onLeaveButton.AddListener([this] { ++leaves; });
        go->SetActive(true);
        GameController::OnGoToMaintMenu.Add([this] { ++menus; });
        // Fixes the player to Team1, the team that the winning case with the largest share at
        // index 0 expects.
        LevelController::SetCurrentPlayerTeam(Team::Team1);
        // Online by default; otherwise the timer end would turn into leaving. The flag is static,
        // so TearDown puts it back.
        Saves::GameTime::IsConnectedToInternet = true;
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    LevelEndHandler* ender = nullptr;
    int gameOvers = 0, leaves = 0, menus = 0;
};

// Timer end with the shares as the territory bar last got them: the largest wins, a tie goes
// to the later team; the player's team wins or loses after 2 s, and only a win counts a win.
TEST_F(LevelEndHandlerTest, TimerEndGivesTheLargestShareTheWinAfterTwoSeconds) {
    // With ties going to the later team, four shares of 0.25 give index 3 and 0.4, 0.4 gives index
    // 1, both losses for Team1. 0.5 gives index 0, the win.
    const struct {
        std::vector<float> shares;
        bool win;
    } cases[] = {{{0.25f, 0.25f, 0.25f, 0.25f}, false}, {{0.4f, 0.4f, 0.1f, 0.1f}, false}, {{0.5f, 0.2f, 0.2f, 0.1f}, true}};
    int wins = 0;
    for (const auto& c : cases) {
        ender->_uIController->UpdateProgressBar(c.shares);
        // Reset to 1 in each pass, so a win must give 2 whatever the case before did.
        ender->_playerWinRank->SetWinRank(1);
        ender->OnTimerEnd();
        StepFrames(60);
        // The case's index equals the number of screens shown by earlier cases: 0, 1, 2. Still
        // having that count after 60 frames proves that the new screen is waiting.
        EXPECT_EQ(ender->_winController->ShownCount(), &c - cases) << "before 2 s";
        // Brings the total to 125 frames, past the end of the wait.
        StepFrames(65);
        EXPECT_EQ(ender->_winController->ShownWin(), c.win);
        wins += c.win ? 1 : 0;
        EXPECT_EQ(ender->_winCounter->WinsCount(), wins);
        EXPECT_EQ(ender->_playerWinRank->WinRank(), c.win ? 2 : 1);  // a loss at rank 1 stays 1
        LevelController::OnBeforeLoadLevel.Raise();  // the next match
    }
    // One game over for each of the three cases, lost or won.
    EXPECT_EQ(gameOvers, 3);
}

// A tower falling during the 2 s after the timer end is ignored with a line: one ending, one
// result screen; the next level's load allows the next ending.
TEST_F(LevelEndHandlerTest, ASecondEndingWhileOneRunsIsIgnored) {
    ender->_uIController->UpdateProgressBar({0.7f, 0.1f, 0.1f, 0.1f});
    ender->OnTimerEnd();
    // Well inside the wait, so the two calls that follow meet an ending still in progress.
    StepFrames(30);
    ender->PlayerTeamLose();
    ender->LeaveLevel();
    StepFrames(120);
    EXPECT_EQ(ender->_winController->ShownCount(), 1);
    EXPECT_TRUE(ender->_winController->ShownWin());
    // One line for the refused loss and one for the refused leave. The winner's screen and zero
    // leave events show that neither changed the outcome.
    EXPECT_EQ(logs().Count("ignored, the match is already ending"), 2);
    EXPECT_EQ(leaves, 0);
    LevelController::OnBeforeLoadLevel.Raise();
    // Accepted now that the event has cleared the flag, which raises the shown count from 1 to 2.
    ender->PlayerTeamLose();
    StepFrames(125);
    EXPECT_EQ(ender->_winController->ShownCount(), 2);
}

// Offline the timer end leaves: cups to add become 0, the leave events, the menu once the
// level is gone, no result screen.
TEST_F(LevelEndHandlerTest, OfflineTimerEndLeavesWithoutAResult) {
    Saves::GameTime::IsConnectedToInternet = false;
    // Starts at 5 so that the 0 read later must have been written by the leave. The default of -1
    // would show up if the key were missing.
    Saves::PlayerPrefsExtension::SetInt(LevelEndHandler::kCupsKey, 5);
    ender->OnTimerEnd();
    // Three frames are enough because leaving skips the two-second wait and no level is loaded
    // here to hold back the menu.
    StepFrames(3);
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(LevelEndHandler::kCupsKey, -1), 0);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(ender->_winController->ShownCount(), 0);
}

}  // namespace

namespace {

using namespace Tolvern;

// The outcome is heard and felt: a win plays the victory clip and the success preset, a loss
// the defeat clip and the failure preset.
class LevelEndOutcomeTest : public engine::testing::EngineTest {
protected:
    // Haptics and the vibration setting outlive a test, so the old setting is saved here and
    // restored in TearDown, and the haptics record is emptied on both sides.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Haptics::Reset();
        savedVibration = GameSettings::IsVibrationEnable();
        GameSettings::EnableVibration(true, false);
        // Registered before the bank is given a template of that name.
        engine::Templates::Register("OutcomeAudioSources", [] {
            auto* go = engine::GameObject::Create("OutcomeAudioSources");
            go->AddComponent<engine::AudioSource>();
            go->AddComponent<AudioSourceProvider>();
            return go;
        });
        bank._audioSourceProviderPref = engine::Template("OutcomeAudioSources");
        bank._volume = 1;
        bank.VictorySound = &victory;
        bank.LoseSound = &defeat;
        // The bank is a plain member and not a component in the scene, so its OnEnable is called
        // by hand, after its template, volume and clips are set.
        bank.OnEnable();
        LoadScene([this](engine::Scene) {
            auto* go = engine::GameObject::Create("Match");
            go->AddComponent<VibrationController>();
            ender = go->AddComponent<LevelEndHandler>();
            ender->_sounds = &bank;
            ender->_playerWinRank = go->AddComponent<PlayerWinRank>();
        });
        StepFrame();
        Saves::GameTime::IsConnectedToInternet = true;
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        GameSettings::EnableVibration(savedVibration, false);
        engine::Haptics::Reset();
        EngineTest::TearDown();
    }
    // Gives the last clip of each source that has played, in the order of the provider's sources
    // and not of time. Without a provider the list is empty, which the test's ASSERT_FALSE catches
    // before back() is used.
    std::vector<const engine::AudioClip*> Played() const {
        std::vector<const engine::AudioClip*> clips;
        auto* provider = dynamic_cast<AudioSourceProvider*>(bank.Provider());
        if (provider)
            for (engine::AudioSource* source : provider->AudioSources())
                if (source->PlayCount() > 0) clips.push_back(source->LastPlay().clip);
        return clips;
    }
    // Declared before the bank, which keeps pointers to both clips, so they are destroyed after
    // it.
    engine::AudioClip victory{"victory", 2}, defeat{"defeat", 2};
    SoundHolder bank;
    LevelEndHandler* ender = nullptr;
    bool savedVibration = true;
};

TEST_F(LevelEndOutcomeTest, WinAndLossPlayTheirSoundAndHapticPreset) {
    const struct {
        bool win;
        const engine::AudioClip* clip;
        engine::HapticPreset preset;
    } cases[] = {{true, &victory, engine::HapticPreset::Success}, {false, &defeat, engine::HapticPreset::Failure}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        // The haptics record grows over both cases, so the count is taken first; one more
        // afterwards means that this ending played exactly one preset.
        const size_t felt = engine::Haptics::Played().size();
        if (c.win)
            ender->PlayerTeamWin();
        else
            ender->PlayerTeamLose();
        // Sound and haptics come after the wait, so the frames must run past two seconds.
        StepFrames(125);
        ASSERT_FALSE(Played().empty());
        EXPECT_EQ(Played().back(), c.clip);
        ASSERT_EQ(engine::Haptics::Played().size(), felt + 1);
        EXPECT_EQ(engine::Haptics::Played().back(), c.preset);
        // Without this the loss would be refused as a second ending and the defeat clip would not
        // play.
        LevelController::OnBeforeLoadLevel.Raise();  // the next match
    }
}

}  // namespace
