#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
    AudioClip clip{"pop", 0.5f};
};

// A one-shot ends with its clip (faster at a higher pitch); a loop runs until stopped.
TEST_F(AudioSourceTest, PlayEndsWithTheClipUnlessLooping) {
    source->clip = &clip;
    source->pitch = 2;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(10);  // 1/6 s of the 1/4 s it lasts at pitch 2
    EXPECT_TRUE(source->isPlaying());
    StepFrames(10);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    StepFrames(120);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(source->PlayCount(), 2u);
    EXPECT_TRUE(source->LastPlay().loop);
    EXPECT_EQ(source->LastPlay().clip, &clip);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->PlayCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotIsRecordedAtTheScaledVolumeAndLeavesTheSourceIdle) {
    source->volume = 0.5f;
    source->PlayOneShot(&clip, 0.5f);
    ASSERT_EQ(source->PlayCount(), 1u);
    EXPECT_FLOAT_EQ(source->LastPlay().volume, 0.25f);
    EXPECT_TRUE(source->LastPlay().oneShot);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace

namespace {

// A source made with its clip in an inactive template plays when it first wakes, unless
// playOnAwake is off; one without a clip stays silent.
TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectFirstWakes) {
    struct Case {
        bool playOnAwake;
        bool withClip;
        bool plays;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        GameObject* go = GameObject::Create("Template");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = c.playOnAwake;
        if (c.withClip) s->clip = &clip;
        EXPECT_EQ(s->PlayCount(), 0u);
        go->SetActive(true);
        EXPECT_EQ(s->isPlaying(), c.plays);
        EXPECT_EQ(s->PlayCount(), c.plays ? 1u : 0u);
    }
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_TRUE(source->playOnAwake);
}

}  // namespace
