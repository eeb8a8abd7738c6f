#include "ui/SoundHolder.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/AudioSourceProvider.h"

namespace {

using namespace Tolvern;

class SoundHolderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("TestAudioSources", [] {
            auto* go = engine::GameObject::Create("TestAudioSources");
            go->AddComponent<engine::AudioSource>();
            go->AddComponent<AudioSourceProvider>();
            return go;
        });
        bank._audioSourceProviderPref = engine::Template("TestAudioSources");
        bank._volume = 0.5f;
        bank._swim = {&dive, &swim, &emerge, 0.6f, 0.8f, 1.0f};
    }
    void LoadFirstScene() {
        bank.OnEnable();
        LoadScene([](engine::Scene) {});
    }
    engine::AudioClip dive{"dive", 1}, swim{"swim", 2}, emerge{"emerge", 1};
    SoundHolder bank;
};

TEST_F(SoundHolderTest, PlaysAreSilentUntilTheFirstSceneLoadMakesTheSources) {
    bank.OnEnable();
    EXPECT_EQ(bank.GetPlaySwimSound(), nullptr);
    bank.PlayDiveSound();
    LoadScene([](engine::Scene) {});
    ASSERT_NE(bank.Provider(), nullptr);
    // A later load makes no second provider.
    IAudioSourceProvider* first = bank.Provider();
    LoadScene([](engine::Scene) {});
    EXPECT_EQ(bank.Provider(), first);
}

// Each swim play uses its clip and the bank factor times its own volume; only the swim loops.
TEST_F(SoundHolderTest, SwimPlaysUseTheirClipVolumeAndLoop) {
    LoadFirstScene();
    engine::AudioSource* loop = bank.GetPlaySwimSound();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->clip, &swim);
    EXPECT_FLOAT_EQ(loop->volume, 0.3f);
    EXPECT_TRUE(loop->loop);
    EXPECT_TRUE(loop->isPlaying());

    const struct {
        void (SoundHolder::*play)();
        engine::AudioClip* clip;
        float volume;
    } cases[] = {{&SoundHolder::PlayDiveSound, &dive, 0.4f}, {&SoundHolder::PlayEmergeSound, &emerge, 0.5f}};
    for (const auto& c : cases) {
        (bank.*c.play)();
        auto* provider = static_cast<AudioSourceProvider*>(bank.Provider());
        engine::AudioSource* used = provider->AudioSources().back();
        EXPECT_EQ(used->LastPlay().clip, c.clip);
        EXPECT_FLOAT_EQ(used->LastPlay().volume, c.volume);
        EXPECT_FALSE(used->LastPlay().loop);
    }
}

// Busy sources are skipped; when all are busy the provider grows, and a finished one is reused.
TEST_F(SoundHolderTest, ProviderHandsOutFreeSourcesAndGrowsWhenAllAreBusy) {
    LoadFirstScene();
    auto* provider = static_cast<AudioSourceProvider*>(bank.Provider());
    ASSERT_EQ(provider->AudioSources().size(), 1u);
    engine::AudioSource* loop = bank.GetPlaySwimSound();
    bank.PlayDiveSound();
    ASSERT_EQ(provider->AudioSources().size(), 2u);
    EXPECT_NE(provider->AudioSources()[1], loop);
    StepFrames(90);  // the one-second dive has ended
    bank.PlayEmergeSound();
    EXPECT_EQ(provider->AudioSources().size(), 2u);
    loop->Stop();
    EXPECT_EQ(provider->GetAudioSource(), loop);
}

}  // namespace

namespace Tolvern {
namespace {

// The player's stream loop: one source at a time, pitch 0 until set (value + 1), volume through
// the bank's factor, forgotten when stopped; the explosion plays at its point.
TEST_F(SoundHolderTest, PlayerStreamLoopAndPositionalExplosion) {
    engine::AudioClip a{"stream-a", 1}, b{"stream-b", 1}, boom{"boom", 1};
    bank._weapons.StreamGunClips = {&a, &b};
    bank._weapons.BazookaExplosionSound = &boom;
    EXPECT_FLOAT_EQ(bank.PlayPlayerPistolSound(), 0.4f);  // silent before the first scene load
    EXPECT_EQ(bank.PlayerShootSource(), nullptr);
    LoadFirstScene();
    EXPECT_FLOAT_EQ(bank.PlayPlayerPistolSound(), 0.4f);
    engine::AudioSource* loop = bank.PlayerShootSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->clip == &a || loop->clip == &b);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->pitch, 0);
    EXPECT_FLOAT_EQ(loop->volume, 0.2f);
    bank.PlayPlayerPistolSound();
    EXPECT_EQ(bank.PlayerShootSource(), loop);  // still playing: no second loop
    bank.SetPlayerShootPitch(0.5f);
    EXPECT_FLOAT_EQ(loop->pitch, 1.5f);
    bank.SetPlayerShootVolume(0.1f);
    EXPECT_FLOAT_EQ(loop->volume, 0.05f);
    bank.StopPlayerShootingSound();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(bank.PlayerShootSource(), nullptr);
    bank.SetPlayerShootPitch(0.9f);  // nothing plays: nothing changes
    EXPECT_FLOAT_EQ(loop->pitch, 1.5f);

    bank.PlayBazookaProjectileExplosionSound({3, 4, 5});
    auto* provider = static_cast<AudioSourceProvider*>(bank.Provider());
    engine::AudioSource* used = provider->AudioSources().back();
    EXPECT_EQ(used->LastPlay().clip, &boom);
    EXPECT_EQ(used->spatialBlend, 1);
    EXPECT_EQ(used->transform()->position(), engine::Vector3(3, 4, 5));
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

// The gun loops: the player holds one loop at a time (the rifle's at 0.5, the tommy gun's at
// pitch 1.1); a bot's loop is kept under its transform until stopped; the shotgun's shot plays
// at 0.4 with a pitch of 1 to 1.1.
TEST_F(SoundHolderTest, GunLoopsAndShotgunShots) {
    engine::AudioClip rifle{"rifle", 1}, shot{"shot", 1};
    bank._weapons.AutomaticRifleShootSound = {&rifle};
    bank._weapons.ShotGunShootSound = &shot;
    LoadFirstScene();
    bank.PlayPlayerTommyGunShootSound();
    engine::AudioSource* loop = bank.PlayerShootSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->pitch, 1.1f);
    EXPECT_FLOAT_EQ(loop->volume, 0.25f);  // 0.5 of the master 0.5
    bank.PlayPlayerAutomaticRifleShootSound();
    EXPECT_EQ(bank.PlayerShootSource(), loop);
    EXPECT_FLOAT_EQ(loop->pitch, 1.1f);  // the held loop stays

    auto* bot = engine::GameObject::Create("Bot")->transform();
    bot->SetPosition({2, 0, 2});
    bank.PlayBotAutomaticRifleShootSound(bot);
    ASSERT_EQ(bank.BotShootingSources.count(bot), 1u);
    engine::AudioSource* botLoop = bank.BotShootingSources[bot];
    EXPECT_TRUE(botLoop->loop);
    EXPECT_FLOAT_EQ(botLoop->volume, 0.4f);
    bank.StopBotShootingSound(bot);
    EXPECT_EQ(bank.BotShootingSources.count(bot), 0u);
    EXPECT_FALSE(botLoop->isPlaying());

    bank.PlayPlayerShotGunShootSound();
    auto* provider = static_cast<AudioSourceProvider*>(bank.Provider());
    bool found = false;
    for (engine::AudioSource* s : provider->AudioSources())
        if (s->clip == &shot) {
            found = true;
            EXPECT_FLOAT_EQ(s->volume, 0.2f);
            EXPECT_GE(s->pitch, 1);
            EXPECT_LE(s->pitch, 1.1f);
        }
    EXPECT_TRUE(found);
}

}  // namespace
// The rocket's flight loop plays where it is asked on a positional source of its own; stopping
// it gives the source back once: a second stop is refused with a warning, so the source is
// never handed to two users.
TEST_F(SoundHolderTest, PositionalLoopsArePooledAndGivenBackOnce) {
    engine::AudioClip fly{"fly", 1};
    bank._weapons.BazookaFlySound = &fly;
    EXPECT_EQ(bank.PlayBazookaProjectileFlySound({1, 2, 3}), nullptr);  // before the first scene load
    LoadFirstScene();
    SoundPosSource* a = bank.PlayBazookaProjectileFlySound({1, 2, 3});
    SoundPosSource* b = bank.PlayBazookaProjectileFlySound({4, 5, 6});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(b->transform()->position(), engine::Vector3(4, 5, 6));
    EXPECT_TRUE(a->Source->LastPlay().loop);
    EXPECT_EQ(a->Source->LastPlay().clip, &fly);
    a->StopSound();
    EXPECT_FALSE(a->Source->isPlaying());
    EXPECT_EQ(bank.FreePosSources(), 1);
    a->StopSound();
    EXPECT_EQ(bank.FreePosSources(), 1);
    EXPECT_TRUE(logs().Contains("a positional source given back twice is refused"));
    EXPECT_EQ(bank.PlayBazookaProjectileFlySound({0, 0, 0}), a);  // reused
    EXPECT_NE(bank.PlayBazookaProjectileFlySound({0, 0, 0}), a);  // taken: a new one
}

}  // namespace Tolvern
