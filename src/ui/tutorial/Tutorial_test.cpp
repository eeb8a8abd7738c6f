/*
 * Drives the tutorial sequencer with steps that merely count their begins and finishes, so a test
 * can tell which step the chain chose and how often. Build assembles a provider and its steps,
 * Show starts the chain and runs a few frames, and the assertions then compare the counters with
 * the saved numbers. Those numbers live in the preferences store, which outlasts an engine reset,
 * so the looped tests write their starting values again before each Build. The last test leaves
 * the order of steps aside and checks the sound of the pointing hand.
 */
#include "ui/tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "saves/PlayerPrefsExtension.h"
#include "engine/core/Exceptions.h"
#include "support/EngineTest.h"
#include "ui/sound/AudioSourceProvider.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using Saves::PlayerPrefsExtension;

// A step that records its begins and finishes; ended by hand.
class StepA : public TutorialBase {
public:
    // This name is part of the saved key: the step on object Step0 is recorded under a key
    // containing Step0StepA.
    std::string ClassName() const override { return "StepA"; }
    bool IsEnded() const override { return ended; }
    void IsEnded(bool v) override { ended = v; }
    void Begin() override { ++begins; }
    // Finishing does not set ended, so IsEnded stays under the control of the test or of the code
    // that calls its setter.
    void Finish() override { ++finishes; }
    bool ended = false;
    int begins = 0;
    int finishes = 0;
};

class TutorialChain : public engine::testing::EngineTest {
protected:
    // The object stays inactive until the list is filled, so that the provider starts with all n
    // steps present. The names Step0, Step1 and so on matter too, because the saved keys are built
    // from them.
    void Build(int n) {
        GameObject* go = GameObject::Create("Tutorials");
        go->SetActive(false);
        provider = go->AddComponent<TutorialProvider>();
        for (int i = 0; i < n; ++i) {
            GameObject* s = GameObject::Create("Step" + std::to_string(i));
            steps.push_back(s->AddComponent<StepA>());
            provider->Tutorials.push_back(steps.back());
        }
        go->SetActive(true);
        StepFrames(2);
    }
    // The frames after the call let the show routine run; without them the begin counters could be
    // read too early.
    void Show() {
        provider->ShowTutorial();
        StepFrames(5);
    }
    TutorialProvider* provider = nullptr;
    std::vector<StepA*> steps;
};

TEST_F(TutorialChain, ShownStepsAreSkippedAndTheLastStepIsNeverPassed) {
    Build(3);
    EXPECT_EQ(provider->CurrentTutorial, steps[0]);
    EXPECT_EQ(steps[0]->ShowedBeforeKey(), "IsTutorialShowedBeforeStep0StepA90");
    // Step 0 is marked as shown but still current, so the show has to pass over it and begin step
    // 1.
    steps[0]->IsTutorialShowedBefore(1);
    Show();
    EXPECT_EQ(provider->CurrentTutorialNumber(), 1);
    EXPECT_EQ(steps[1]->begins, 1);
    EXPECT_EQ(steps[0]->begins, 0);
    // Only the last step is left and it is shown: nothing shows, the number stays on the last.
    steps[1]->IsTutorialShowedBefore(1);
    steps[2]->IsTutorialShowedBefore(1);
    // From step 1 the first call reaches step 2, the last, and the second has nowhere to go, so
    // the number stays at 2.
    provider->MoveNext();
    provider->MoveNext();
    EXPECT_EQ(provider->CurrentTutorialNumber(), 2);
    Show();
    EXPECT_EQ(steps[2]->begins, 0);
    // With the last step current and ended the routine stops too.
    steps[2]->IsTutorialShowedBefore(0);
    // The shown flag was just cleared, which leaves the ended state as the reason for not
    // beginning.
    steps[2]->ended = true;
    Show();
    EXPECT_EQ(steps[2]->begins, 0);
}

TEST_F(TutorialChain, TheNumberMirrorsFollowTheStoreAcrossFixedSteps) {
    Build(3);
    StepFrames(3);
    EXPECT_EQ(provider->_tutorialNumber, 0);
    // A write between fixed steps (from anywhere, not through the provider) shows at the next one.
    PlayerPrefsExtension::SetInt(TutorialProvider::TutorialNumberKey, 2);
    PlayerPrefsExtension::SetInt(TutorialProvider::TutorialFinishedNumberKey, 1);
    StepFrames(3);
    EXPECT_EQ(provider->_tutorialNumber, 2);
    EXPECT_EQ(provider->_tutorialFinishNumber, 1);
    // Going back from 2 to 0 shows that the mirror copies the store and does not just keep the
    // highest number.
    PlayerPrefsExtension::SetInt(TutorialProvider::TutorialNumberKey, 0);
    StepFrames(3);
    EXPECT_EQ(provider->_tutorialNumber, 0);
}

TEST_F(TutorialChain, ShowByIndexSkipsDelaysButNotTheLastStep) {
    Build(3);
    steps[1]->TimeToStartTutorial = 5;
    // Index 2 is the last of three steps and is refused. Index 1 is accepted and begins with no
    // frame in between, despite its five-second delay.
    provider->ShowTutorialByIndex(2);
    EXPECT_EQ(steps[2]->begins, 0);
    provider->ShowTutorialByIndex(1);
    EXPECT_EQ(steps[1]->begins, 1);  // at once
    EXPECT_EQ(provider->CurrentTutorialNumber(), 1);
}

TEST_F(TutorialChain, TimerStepsEndAfterWholeSeconds) {
    struct Case {
        float timer;
        int endsAfterSeconds;
    };
    // A timer of 2.5 is expected to take three whole seconds, and a timer of 0 should end almost
    // at once.
    for (Case c : std::vector<Case>{{2.5f, 3}, {0, 0}}) {
        engine::Engine::Reset();
        // The reset ends the life of the previous round's objects, so the old step pointers must
        // go before Build appends new ones.
        steps.clear();
        PlayerPrefsExtension::SetInt(TutorialProvider::TutorialNumberKey, 0);  // the store outlives the reset
        Build(2);
        steps[0]->EndMode = TutorialEndMode::OnTimer;
        steps[0]->Timer = c.timer;
        Show();
        ASSERT_EQ(steps[0]->begins, 1);
        if (c.endsAfterSeconds > 0) {
            // At 60 frames a second, three seconds are 180 frames. Show has used 5 and this adds
            // 170, so at 175 the step must still be running; the 20 frames below bring it to 195,
            // past the end. Ending at 2 or 2.5 seconds would fail the first check.
            StepFrames(60 * c.endsAfterSeconds - 10);
            EXPECT_EQ(steps[0]->finishes, 0) << c.timer;
        }
        StepFrames(20);
        EXPECT_EQ(steps[0]->finishes, 1) << c.timer;
        EXPECT_EQ(provider->CurrentTutorialNumber(), 1) << c.timer;
    }
}

TEST_F(TutorialChain, EndingWithoutMoveNextAdvancesButShowsNothing) {
    Build(3);
    provider->_showTutorialsOneAfterOne = true;
    Show();
    // The chain is set to show steps one after another, yet this call only moves the number from 0
    // to 1 and leaves step 1 unbegun.
    provider->EndTutorialWithoutMoveNext();
    StepFrames(10);
    EXPECT_EQ(provider->CurrentTutorialNumber(), 1);
    EXPECT_EQ(steps[1]->begins, 0);
    provider->EndTutorial();  // the one-after-one chain shows the next one
    StepFrames(10);
    EXPECT_EQ(steps[2]->begins, 1);
}

TEST_F(TutorialChain, AnEndedButtonOrEventStepNoLongerListens) {
    Build(3);
    auto* button = GameObject::Create("Button")->AddComponent<engine::Button>();
    steps[0]->EndMode = TutorialEndMode::OnButton;
    steps[0]->ButtonToEndTutorial = button;
    steps[1]->EndMode = TutorialEndMode::OnCustomEvent;
    provider->_showTutorialsOneAfterOne = true;
    Show();
    button->onClick.Invoke();
    StepFrames(5);
    EXPECT_EQ(steps[0]->finishes, 1);
    ASSERT_EQ(steps[1]->begins, 1);
    button->onClick.Invoke();  // step 0's handler is gone: step 1 keeps running
    EXPECT_EQ(steps[1]->finishes, 0);
    steps[1]->FinishCustomEvent.Invoke();
    StepFrames(5);
    EXPECT_EQ(steps[1]->finishes, 1);
    // Step 2 is current by now, so a listener left over from step 1 would finish the wrong step.
    steps[1]->FinishCustomEvent.Invoke();
    EXPECT_EQ(steps[2]->finishes, 0);
}

TEST_F(TutorialChain, TheResetClearsTheMenuKeysAndStartsFromStepZero) {
    Build(2);
    // Every value is made non-zero first, so that the zeros checked afterwards can only come from
    // the reset.
    provider->CurrentTutorialNumber(1);
    provider->TutorialFinishedNumber(4);
    steps[0]->IsTutorialShowedBefore(1);
    for (const char* key : {"ShortLootBoxTimerTutorial", "LootboxOpenTutorial", "BazookaSelectedTutorial",
                            "LootboxOpennedCount"})
        PlayerPrefsExtension::SetInt(key, 1);
    provider->ResetAllTutorialsBehaviourAndStartNewIteration();
    StepFrames(5);
    // The fallback of 9 tells a stored 0 from a missing key: a key that was merely deleted would
    // read as 9 and fail.
    for (const char* key : {"ShortLootBoxTimerTutorial", "LootboxOpenTutorial", "BazookaSelectedTutorial",
                            "LootboxOpennedCount"})
        EXPECT_EQ(PlayerPrefsExtension::GetInt(key, 9), 0) << key;
    EXPECT_EQ(provider->TutorialFinishedNumber(), 0);
    EXPECT_EQ(steps[0]->begins, 1);
    // Two steps have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(provider->MarkTutorialPermanentStateAsEnded(2), engine::ArgumentOutOfRangeException);
}

// A stored number the chain does not have (another build, an edited store) is read as the
// first step not yet shown, with a warning, instead of failing the menu.
TEST_F(TutorialChain, ASavedNumberOutOfRangeStartsAtTheFirstUnshownStep) {
    struct Case {
        int saved;
        int shownBefore;  // steps 0..shownBefore-1 were shown
        int current;
    };
    // With 7 saved and nothing shown the chain starts at 0; with -3 and steps 0 and 1 shown it
    // starts at 2; with 99 and all three shown there is no unshown step, and it settles on the
    // last, 2.
    for (Case c : std::vector<Case>{{7, 0, 0}, {-3, 2, 2}, {99, 3, 2}}) {
        engine::Engine::Reset();
        steps.clear();
        // The number and the shown flags must be stored before Build, since the provider reads
        // them as it starts. The steps do not exist yet, so their keys are spelled out by hand.
        PlayerPrefsExtension::SetInt(TutorialProvider::TutorialNumberKey, c.saved);
        for (int i = 0; i < c.shownBefore; ++i)
            PlayerPrefsExtension::SetInt("IsTutorialShowedBeforeStep" + std::to_string(i) + "StepA90", 1);
        Build(3);
        EXPECT_EQ(provider->CurrentTutorialNumber(), c.current) << c.saved;
        EXPECT_EQ(provider->CurrentTutorial, steps[static_cast<size_t>(c.current)]) << c.saved;
        EXPECT_TRUE(logs().Contains("The saved tutorial number " + std::to_string(c.saved) + " is outside the 3 steps"));
    }
}

// Each placement of the hand on a highlighted control plays the step sound through the bank:
// the card-opening clip at a fifth of the bank's volume.
TEST_F(TutorialChain, PlacingTheHandPlaysTheStepSound) {
    engine::Templates::Register("TutorialTestSources", [] {
        auto* go = GameObject::Create("TutorialTestSources");
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<AudioSourceProvider>();
        return go;
    });
    engine::AudioClip card{"card_opening", 0.6f};
    SoundHolder bank;
    bank._audioSourceProviderPref = engine::Template("TutorialTestSources");
    bank._volume = 0.5f;
    bank.CardOpening = &card;
    // The bank is a local object outside any scene, so the test calls its enable and disable
    // itself, the former only after the fields are filled.
    bank.OnEnable();
    LoadScene([](engine::Scene) {});
    auto* provider = dynamic_cast<AudioSourceProvider*>(bank.Provider());
    ASSERT_NE(provider, nullptr);
    // Adds up the plays of each source whose latest clip is the card sound, so a source used twice
    // counts twice. The expected volume is 0.5 * 0.2 = 0.1.
    auto plays = [&] {
        int n = 0;
        for (engine::AudioSource* s : provider->AudioSources())
            if (s->PlayCount() > 0 && s->LastPlay().clip == &card) {
                EXPECT_FLOAT_EQ(s->LastPlay().volume, 0.1f);
                n += static_cast<int>(s->PlayCount());
            }
        return n;
    };
    Build(1);
    steps[0]->_sounds = &bank;
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Create("Control")->transform()->SetParent(holder->transform(), false);
    EXPECT_EQ(plays(), 0);
    steps[0]->NextTutorial(holder->transform(), {0, 0, 0});
    EXPECT_EQ(plays(), 1);
    steps[0]->NextTutorialWithoutSocked(holder->transform(), {0, 0, 0});
    EXPECT_EQ(plays(), 2);
    bank.OnDisable();
}

}  // namespace
}  // namespace Tolvern
