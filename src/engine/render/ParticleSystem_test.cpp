#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineTest {};

// A one-shot system plays for duration + start lifetime of scaled time, then stops by itself;
// time scale 0 holds it; a looping one plays until Stop.
TEST_F(ParticleSystemTest, OneShotEndsAfterDurationPlusLifetime) {
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());  // plays on enable
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.25f;
    ps->Play();
    StepFrames(44);  // 0.733 s
    EXPECT_TRUE(ps->isPlaying());
    SetTimeScale(0);
    StepFrames(100);
    EXPECT_TRUE(ps->isPlaying());
    SetTimeScale(1);
    StepFrames(2);
    EXPECT_FALSE(ps->isPlaying());

    ps->main.loop = true;
    ps->Play();
    StepFrames(600);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
}

// Emit only counts; Clear and deactivation forget the count; activation plays again.
TEST_F(ParticleSystemTest, EmitCountsAndActivationReplays) {
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    go->AddComponent<ParticleSystemRenderer>();
    EXPECT_NE(ps->renderer(), nullptr);
    ps->Emit(3);
    ps->Emit(-1);
    EXPECT_EQ(ps->emittedCount(), 3);
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->emittedCount(), 0);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 2);

    ps->main.playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

// Play on a playing system starts it over (clock to 0, one more play); the shape's values are
// kept as set, so game code can size an effect and read it back.
TEST_F(ParticleSystemTest, PlayStartsOverAndTheShapeIsKept) {
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    StepFrames(30);
    EXPECT_GT(ps->time(), 0.4f);
    ASSERT_TRUE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->playCount(), 2);
    ps->shape.radius = 12.5f;
    ps->shape.radiusThickness = 0.25f;
    StepFrames(3);
    EXPECT_FLOAT_EQ(ps->shape.radius, 12.5f);
    EXPECT_FLOAT_EQ(ps->shape.radiusThickness, 0.25f);
}

}  // namespace
}  // namespace engine
