#include "ui/SoundHolder.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/AudioSourceProvider.h"
#include "core/GameSettings.h"
#include "saves/Save.h"
#include "support/LogCapture.h"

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
        engine::Templates::Register("TestPosSource", [] {
            auto* go = engine::GameObject::Create("TestPosSource");
            go->AddComponent<engine::AudioSource>()->spatialBlend = 1;
            go->AddComponent<SoundPosSource>();
            return go;
        });
        bank._audioSourceProviderPref = engine::Template("TestAudioSources");
        bank._posSources._prefab = engine::Template("TestPosSource");
        bank._posSources._count = 2;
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
TEST_F(SoundHolderTest, PlayerStreamLoopAndTheExplosionHeardAlike) {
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
    EXPECT_EQ(used->spatialBlend, 0);
    EXPECT_FLOAT_EQ(used->volume, 0.2f);  // 0.4 of the master 0.5
    EXPECT_GE(used->pitch, 1);
    EXPECT_LE(used->pitch, 1.1f);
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
    SoundPosSource* botSource = bank.BotShootingSources[bot];
    engine::AudioSource* botLoop = botSource->Source();
    EXPECT_TRUE(botLoop->loop);
    EXPECT_FLOAT_EQ(botLoop->volume, 0.4f);
    EXPECT_EQ(botSource->transform()->parent(), bot);  // attached to the bot
    EXPECT_EQ(botSource->transform()->position(), engine::Vector3(2, 0, 2));
    const int idle = bank._posSources.Count();
    bank.StopBotShootingSound(bot);
    EXPECT_EQ(bank.BotShootingSources.count(bot), 0u);
    EXPECT_FALSE(botLoop->isPlaying());
    EXPECT_NE(botSource->transform()->parent(), bot);  // back under the provider, in the pool
    EXPECT_EQ(bank._posSources.Count(), idle + 1);
    bank.StopBotShootingSound(bot);  // no loop registered: nothing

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

// A positional one-shot goes back to the pool when game time passes its clip, once: a later
// stop (the rocket stopping its flight sound after the clip ended) returns nothing again.
TEST_F(SoundHolderTest, PositionalOneShotGoesBackToThePoolOnce) {
    engine::AudioClip fly{"fly", 0.5f};
    bank._weapons.BazookaFlySound = &fly;
    EXPECT_EQ(bank.PlayBazookaProjectileFlySound({1, 2, 3}), nullptr);  // before the first load
    LoadFirstScene();
    ASSERT_EQ(bank._posSources.Count(), 2);
    SoundPosSource* flight = bank.PlayBazookaProjectileFlySound({1, 2, 3});
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(flight->Source()->volume, 1);  // no master factor
    EXPECT_EQ(bank._posSources.Count(), 1);
    SetTimeScale(0);  // game time stands: the source stays out
    StepFrames(60);
    EXPECT_EQ(bank._posSources.Count(), 1);
    SetTimeScale(1);
    StepFrames(40);
    EXPECT_FALSE(flight->IsPlay());
    EXPECT_EQ(bank._posSources.Count(), 2);
    flight->StopSound();
    flight->StopSound();
    EXPECT_EQ(bank._posSources.Count(), 2);
    EXPECT_FALSE(logs().Contains("returned again"));
    // Handed out once and once only: the next two plays get two different sources.
    SoundPosSource* a = bank.PlaySoundAtPosition({}, &fly, 1, 1, true);
    SoundPosSource* b = bank.PlaySoundAtPosition({}, &fly, 1, 1, false);
    EXPECT_NE(a, b);
    // A source that played a loop returns at the end of its next one-shot.
    a->StopSound();
    SoundPosSource* c = bank.PlaySoundAtPosition({}, &fly, 1, 1, false);
    StepFrames(40);
    EXPECT_FALSE(c->IsPlay());
    EXPECT_EQ(bank._posSources.Count(), 2);
    // All busy: the pool grows by one.
    bank.PlaySoundAtPosition({}, &fly, 1, 1, true);
    bank.PlaySoundAtPosition({}, &fly, 1, 1, true);
    EXPECT_NE(bank.PlaySoundAtPosition({}, &fly, 1, 1, true), nullptr);
}

TEST(TavrinPoolTest, ASecondReturnOfOneItemIsRefusedWithAWarning) {
    engine::testing::LogCapture log;
    TavrinPool<SoundPosSource> pool;
    auto* item = reinterpret_cast<SoundPosSource*>(0x10);
    pool.ReturnItem(item);
    pool.ReturnItem(item);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(log.Count("returned again"), 1);
}

// A muter mutes while enabled and restores what it found, saving nothing.
TEST_F(SoundHolderTest, MutersRestoreWhatTheyFound) {
    GameSettings::SetVolume(0.7f, false);
    GameSettings::EnableVibration(true, false);
    auto* go = engine::GameObject::Create("Muted");
    go->AddComponent<SoundMuter>();
    go->AddComponent<VibrationMuter>();
    EXPECT_EQ(GameSettings::Volume(), 0);
    EXPECT_FALSE(GameSettings::IsVibrationEnable());
    go->SetActive(false);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.7f);
    EXPECT_TRUE(GameSettings::IsVibrationEnable());
    EXPECT_FALSE(Saves::Save::Settings.IsSaveExist());
}

}  // namespace
}  // namespace Tolvern
