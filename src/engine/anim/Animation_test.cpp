#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/SendMessage.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class AnimationTest : public engine::testing::EngineTest {};

// Records the animation events it hears, with the clip time of the player at that moment.
class EventLog : public Behaviour {
public:
    static void Register() {
        MessageRegistry::Register<EventLog>("Fall", &EventLog::Fall);
        MessageRegistry::Register<EventLog>("Explode", &EventLog::Explode);
        MessageRegistry::Register<EventLog>("Tag", &EventLog::Tag);
        MessageRegistry::Register<EventLog>("Switch", &EventLog::Switch);
    }
    std::vector<std::string> heard;
    std::vector<long long> frames;
    Animation* player = nullptr;
    Animator* animator = nullptr;
    void Fall() { Note("Fall"); }
    void Explode() { Note("Explode"); }
    void Tag(const std::string& text) { Note("Tag:" + text); }
    // Plays another clip from inside an event.
    void Switch() {
        Note("Switch");
        if (player) player->Play("Other");
        if (animator) animator->Play("Idle");
    }

private:
    void Note(std::string s) {
        heard.push_back(std::move(s));
        frames.push_back(Time::frameCount());
    }
};

AnimationClip Open() {
    // Events listed out of order: they fire by time.
    return AnimationClip{"Open", 1.0f, false, {{0.5f, "Explode", ""}, {0.25f, "Fall", ""}}};
}

TEST_F(AnimationTest, NamedClipsPlayStopAndEndByThemselves) {
    EventLog::Register();
    auto* go = GameObject::Create("Box");
    auto* anim = go->AddComponent<Animation>();
    auto* log = go->AddComponent<EventLog>();
    anim->AddClip(Open());
    anim->AddClip(AnimationClip{"Spin", 0.5f, true, {}});

    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(logs().Contains("The AnimationClip 'Missing' could not be played because it was not found."));
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("Open"));
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    StepFrames(15, 1.0 / 60);  // 0.25 s
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Fall"}));
    StepFrames(44, 1.0 / 60);
    EXPECT_TRUE(anim->isPlaying());
    StepFrames(1, 1.0 / 60);  // reaches 1 s: ends in this frame
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Fall", "Explode"}));

    // A looping clip plays until stopped; Stop fires nothing.
    anim->Play("Spin");
    StepFrames(120);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    anim->Stop("Open");  // not the one playing
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(log->heard.size(), 2u);
}

TEST_F(AnimationTest, EventsFireAtTheirClipTimeInTimeOrderAndEachLoopLap) {
    EventLog::Register();
    struct Case {
        const char* what;
        AnimationClip clip;
        double dt;
        int frames;
        std::vector<std::string> heard;
    };
    std::vector<Case> cases = {
        {"one long step fires every passed event in time order",
         Open(), 2.0, 1, {"Fall", "Explode"}},
        {"an event at 0 fires in the first step; one beyond the length at the end",
         AnimationClip{"Open", 0.5f, false, {{0.9f, "Explode", ""}, {0, "Fall", ""}}}, 0.1, 5, {"Fall", "Explode"}},
        {"a looping clip fires its events every lap, text passed",
         AnimationClip{"Open", 0.5f, true, {{0.1f, "Tag", "hit"}}}, 0.1, 15, {"Tag:hit", "Tag:hit", "Tag:hit"}},
        {"time scale 0 holds the clip", Open(), 0.0, 30, {}},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Box");
        auto* anim = go->AddComponent<Animation>();
        auto* log = go->AddComponent<EventLog>();
        anim->AddClip(c.clip);
        anim->Play("Open");
        if (c.dt == 0) {
            SetTimeScale(0);
            StepFrames(c.frames);
            SetTimeScale(1);
        } else {
            StepFrames(c.frames, c.dt);
        }
        EXPECT_EQ(log->heard, c.heard) << c.what;
        Object::DestroyImmediate(go);
    }
}

TEST_F(AnimationTest, AHandlerThatSwitchesClipsEndsTheOldClipsEvents) {
    EventLog::Register();
    auto* go = GameObject::Create("Card");
    auto* anim = go->AddComponent<Animation>();
    auto* log = go->AddComponent<EventLog>();
    log->player = anim;
    anim->AddClip(AnimationClip{"CardFlip", 1, false, {{0.1f, "Switch", ""}, {0.2f, "Explode", ""}}});
    anim->AddClip(AnimationClip{"Other", 1, false, {{0.5f, "Fall", ""}}});
    anim->Play("CardFlip");
    StepFrames(1, 0.3);  // both events are due, but the first one switches clips
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Switch"}));
    EXPECT_TRUE(anim->IsPlaying("Other"));
    StepFrames(1, 0.6);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Switch", "Fall"}));
}

TEST_F(AnimationTest, ADisabledPlayerPausesAndAnEventWithoutReceiverIsLogged) {
    EventLog::Register();
    auto* go = GameObject::Create("Box");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(AnimationClip{"Open", 1, false, {{0.5f, "NobodyHears", ""}}});
    anim->clip = "Open";
    anim->playAutomatically = true;
    go->SetActive(false);
    go->SetActive(true);  // plays the default clip at enable
    EXPECT_TRUE(anim->IsPlaying("Open"));
    StepFrames(1, 0.25);
    anim->SetEnabled(false);
    StepFrames(10, 0.25);
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    anim->SetEnabled(true);  // plays the default clip again from its start
    StepFrames(1, 0.6);
    EXPECT_TRUE(logs().Contains("SendMessage NobodyHears has no receiver!"));
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, AnimatorStatesPlayByNameFireTheirEventsAndChainToTheNext) {
    EventLog::Register();
    auto* go = GameObject::Create("League");
    auto* animator = go->AddComponent<Animator>();
    auto* log = go->AddComponent<EventLog>();
    animator->AddState("LeagueShow", AnimationClip{"LeagueShow", 0.5f, false, {{0.4f, "Tag", "shown"}}}, "LeagueIdle");
    animator->AddState("LeagueIdle", AnimationClip{"LeagueIdle", 1, true, {}});
    animator->AddState("DisabledLeague", AnimationClip{"DisabledLeague", 0.2f, false, {}});
    EXPECT_EQ(animator->currentState(), "");

    animator->Play("Nope");
    EXPECT_TRUE(logs().Contains("Animator.GotoState: State could not be found"));
    EXPECT_EQ(animator->currentState(), "");

    animator->Play("LeagueShow");
    EXPECT_TRUE(animator->IsInState("LeagueShow"));
    StepFrames(1, 0.25);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6);
    EXPECT_TRUE(log->heard.empty());
    StepFrames(1, 0.2);  // passes 0.4 s
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Tag:shown"}));
    StepFrames(1, 0.1);  // the end: the next state follows in the same frame
    EXPECT_TRUE(animator->IsInState("LeagueIdle"));

    // A state without a next one holds at its end; a disabled animator does not advance.
    animator->Play("DisabledLeague");
    animator->SetEnabled(false);
    StepFrames(10, 0.1);
    EXPECT_EQ(animator->normalizedTime(), 0);
    animator->SetEnabled(true);
    StepFrames(10, 0.1);
    EXPECT_TRUE(animator->IsInState("DisabledLeague"));
    EXPECT_EQ(animator->normalizedTime(), 1);

    // Entered at a normalised time, events before it do not fire.
    log->heard.clear();
    animator->Play("LeagueShow", -1, 0.9f);
    StepFrames(1, 0.1);
    EXPECT_TRUE(log->heard.empty());
    EXPECT_TRUE(animator->IsInState("LeagueIdle"));
}

TEST_F(AnimationTest, AnAnimatorHandlerThatPlaysAnotherStateEndsTheOldEvents) {
    EventLog::Register();
    auto* go = GameObject::Create("Item");
    auto* animator = go->AddComponent<Animator>();
    auto* log = go->AddComponent<EventLog>();
    log->animator = animator;
    animator->AddState("ItemToGetChanging", AnimationClip{"ItemToGetChanging", 1, false, {{0.1f, "Switch", ""}, {0.2f, "Fall", ""}}});
    animator->AddState("Idle", AnimationClip{"Idle", 1, true, {}});
    animator->Play("ItemToGetChanging");
    StepFrames(1, 0.5);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Switch"}));
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
