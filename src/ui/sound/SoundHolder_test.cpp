#include "ui/sound/SoundHolder.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/sound/AudioSourceProvider.h"
#include "core/GameSettings.h"
#include "saves/Save.h"
#include "support/LogCapture.h"
#include "ui/cameras/CamerasController.h"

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
    bank.PistolShootingSounds = {&a, &b};
    bank.ProjectileExplosionSound = &boom;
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
    EXPECT_FLOAT_EQ(loop->volume, 0.1f);  // as given: the driver fades up to the answered volume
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
    bank.AutomaticRifleShootSound = {&rifle};
    bank.ShotGunShootSound = &shot;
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
    bank.BazookaFlySound = &fly;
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

namespace Tolvern {
namespace {

using Clip = engine::AudioClip*;

// Every 2D one-shot of the bank: the clip it takes, the volume before the master factor and its
// pitch range. Each play goes to the provider's next free source.
TEST_F(SoundHolderTest, EachTwoDimensionalPlayHasItsClipVolumeAndPitch) {
    engine::AudioClip c[26];
    for (int i = 0; i < 26; ++i) c[i] = engine::AudioClip("clip" + std::to_string(i), 0.001f);
    bank.RouletteArrowTrigger = &c[0];
    bank.CardOpening = &c[1];
    bank.LootboxSampleClip = &c[2];
    bank.CupShow = &c[3];
    bank.CupFly = &c[4];
    bank.CupHide = &c[5];
    bank.CardShow = &c[6];
    bank.TabSound = &c[7];
    bank.SlotSound = &c[8];
    bank.PurchaseSound = &c[9];
    bank.ButtonSound = &c[10];
    bank.OpponentConnectSound = &c[11];
    bank.VictorySound = &c[12];
    bank.LoseSound = &c[13];
    bank.SniperReadySound = &c[14];
    bank.SniperShootSound = &c[15];
    bank.BazookaReadySound = &c[16];
    bank.BazookaShootSound = &c[17];
    bank.HitEnemySounds = {&c[18]};
    bank.PlayerKillSound = &c[19];
    bank.BloblobberShootSound = &c[20];
    bank.BloblobberHitSound = &c[21];
    bank.BloblobberExplosionSound = &c[22];
    bank.ShotGunShootSound = &c[23];
    bank._battleRoyale = {&c[24], &c[25], &c[0]};
    bank._volume = 0.5f;
    LoadFirstScene();
    struct Case {
        const char* name;
        std::function<void()> play;
        Clip clip;
        float volume, pitchMin, pitchMax;
    };
    const Case cases[] = {
        {"RouletteArrowTrigger", [&] { bank.PlayRouletteArrowTrigger(); }, &c[0], 0.7f, 0.8f, 1.1f},
        {"LootBoxStart", [&] { bank.PlayLootBoxStart(); }, &c[1], 0.4f, 1, 1},
        {"LootboxSample", [&] { bank.PlayLootboxSample(); }, &c[2], 0.4f, 1, 1},
        {"CardOpenSound", [&] { bank.PlayCardOpenSound(); }, &c[1], 0.2f, 1, 1},
        {"CupAppear", [&] { bank.PlayCupAppear(); }, &c[3], 0.2f, 1, 1},
        {"CupFly", [&] { bank.PlayCupFly(); }, &c[4], 0.2f, 1, 1},
        {"CupHide", [&] { bank.PlayCupHide(1.3f); }, &c[5], 0.15f, 1.3f, 1.3f},
        {"RevardPanelOpen", [&] { bank.PlayRevardPanelOpen(); }, &c[6], 0.2f, 1, 1},
        {"CardSelected", [&] { bank.PlayCardSelected(); }, &c[1], 0.2f, 1, 1},
        {"TabSound", [&] { bank.PlayTabSound(); }, &c[7], 0.4f, 1, 1},
        {"SlotSound", [&] { bank.PlaySlotSound(); }, &c[8], 0.3f, 1, 1},
        {"PurchaseSound", [&] { bank.PlayPurchaseSound(); }, &c[9], 0.4f, 1, 1},
        {"ButtonSound", [&] { bank.PlayButtonSound(); }, &c[10], 0.4f, 1, 1},
        {"SoundController", [&] { bank.PlaySoundController(); }, &c[1], 0.2f, 1, 1},
        {"OpponentConnect", [&] { bank.PlayOpponentConnectSound(); }, &c[11], 0.6f, 1, 1},
        {"Victiry", [&] { bank.PlayVictirySound(); }, &c[12], 1, 1, 1},
        {"Lose", [&] { bank.PlayLoseSound(); }, &c[13], 1, 1, 1},
        {"SniperReady", [&] { bank.PlayPlayerSniperReadySound(); }, &c[14], 0.4f, 1, 1.1f},
        {"SniperShoot", [&] { bank.PlayPlayerSniperShootSound(); }, &c[15], 0.4f, 1, 1.1f},
        {"BazookaReady", [&] { bank.PlayPlayerBazookaReadySound(); }, &c[16], 0.4f, 1, 1.1f},
        {"BazookaShoot", [&] { bank.PlayPlayerBazookaShootSound(); }, &c[17], 0.4f, 1, 1.1f},
        {"PlayerHit", [&] { bank.PlayPlayerHitSound(); }, &c[18], 0.5f, 1, 1},
        {"PlayerKill", [&] { bank.PlayPlayerKillSound(); }, &c[19], 1, 1, 1},
        {"BloblobberShoot", [&] { bank.PlayPlayerBloblobberShootSound(); }, &c[20], 0.4f, 1, 1.1f},
        {"BloblobberHit", [&] { bank.PlayPlayerBloblobberHitSound(); }, &c[21], 0.4f, 1, 1.1f},
        {"BloblobberExplosion", [&] { bank.PlayPlayerBloblobberExplosionSound(); }, &c[22], 0.4f, 1, 1.1f},
        {"ShotGun", [&] { bank.PlayPlayerShotGunShootSound(); }, &c[23], 0.4f, 1, 1.1f},
        {"BigBlobber", [&] { bank.PlayPlayerBigBlobberShootSound(); }, &c[23], 0.4f, 1.1f, 1.15f},
        {"AutomaticGrenadeGun", [&] { bank.PlayPlayerAutomaticGrenadeGunShootSound(); }, &c[17], 0.28f, 1, 1.1f},
        {"Tripple0", [&] { bank.PlayTrippleSniperRifleShootSound(0); }, &c[15], 0.4f, 1, 1},
        {"Tripple1", [&] { bank.PlayTrippleSniperRifleShootSound(1); }, &c[15], 0.4f, 16.f / 15, 16.f / 15},
        {"Tripple2", [&] { bank.PlayTrippleSniperRifleShootSound(2); }, &c[15], 0.4f, 17.f / 15, 17.f / 15},
        {"DestroyLootBox", [&] { bank.PlayDestroyLootBoxSound(); }, &c[24], 0.7f, 1, 1},
        {"GetToken", [&] { bank.PlayGetTokenSound(); }, &c[25], 0.6f, 1, 1},
        {"HitByPoison", [&] { bank.PlayHitByPoisonSound(); }, &c[0], 0.4f, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::AudioSource* next = bank.Provider()->GetAudioSource();
        const std::size_t before = next->PlayCount();
        k.play();
        ASSERT_EQ(next->PlayCount(), before + 1);
        const auto& play = next->LastPlay();
        EXPECT_EQ(play.clip, k.clip);
        EXPECT_FLOAT_EQ(play.volume, 0.5f * k.volume);
        EXPECT_GE(play.pitch, k.pitchMin - 1e-5f);
        EXPECT_LE(play.pitch, k.pitchMax + 1e-5f);
        EXPECT_FALSE(play.loop);
        EXPECT_EQ(next->spatialBlend, 0);
        StepFrame();  // the one-shot ends; its source is free again
    }
}

// The roulette loop is kept and its volume set as given; the player's loops keep one source;
// an empty clip array plays no clip.
TEST_F(SoundHolderTest, RouletteAndPlayerLoopsAreHeldSources) {
    engine::AudioClip spin{"spin", 1}, mini{"mini", 1};
    bank.RouletteSpining = &spin;
    bank.MiniGunShootSound = &mini;
    LoadFirstScene();
    bank.SetRouletteSpinningVolume(0.3f);  // nothing spins yet: nothing to set
    bank.StartRouletteSpiningSound();
    engine::AudioSource* roulette = bank.RouletteSource();
    ASSERT_NE(roulette, nullptr);
    EXPECT_TRUE(roulette->loop);
    EXPECT_FLOAT_EQ(roulette->volume, 0.5f);
    bank.SetRouletteSpinningVolume(0.3f);
    EXPECT_FLOAT_EQ(roulette->volume, 0.3f);  // no master factor

    bank.PlayPlayerMiniGunSound();
    engine::AudioSource* loop = bank.PlayerShootSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop, roulette);
    EXPECT_EQ(loop->clip, &mini);
    EXPECT_FLOAT_EQ(loop->volume, 0.2f);  // the player shoot volume 0.4 of the master 0.5
    EXPECT_FLOAT_EQ(bank.PlayPlayerPistolSound(), 0.4f);  // held: nothing new starts
    EXPECT_EQ(bank.PlayerShootSource(), loop);
    EXPECT_EQ(loop->clip, &mini);
    bank.StopPlayerShootingSound();
    bank.PlayPlayerPistolSound();  // no stream clips in the asset
    ASSERT_NE(bank.PlayerShootSource(), nullptr);
    EXPECT_EQ(bank.PlayerShootSource()->clip, nullptr);
}

// Every positional one-shot: its clip, volume and pitch at the given point, from the pool.
TEST_F(SoundHolderTest, EachPositionalPlayHasItsClipVolumeAndPitch) {
    engine::AudioClip c[10];
    for (int i = 0; i < 10; ++i) c[i] = engine::AudioClip("pos" + std::to_string(i), 0.001f);
    bank.TowerExplosionSound = &c[0];
    bank.TowerHitSound = &c[1];
    bank.TurretActivationSound = &c[2];
    bank.TurretShootSounds = {&c[3]};
    bank.HitEnemySounds = {&c[4]};
    bank.KillEnemySounds = {&c[5]};
    bank.BloblobberShootSound = &c[6];
    bank.BloblobberHitSound = &c[7];
    bank.BloblobberExplosionSound = &c[8];
    bank.ShotGunShootSound = &c[9];
    LoadFirstScene();
    // The level camera at the origin looking along +z sees (0, 0, 10) and not (0, 0, -10).
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    cameras->levelCamera = engine::GameObject::Create("Level")->AddComponent<engine::Camera>();
    const engine::Vector3 seen{0, 0, 10}, behind{0, 0, -10};
    struct Case {
        const char* name;
        std::function<void(engine::Vector3)> play;
        engine::Vector3 at;
        Clip clip;  // none: nothing may play
        float volume, pitch;
    };
    const Case cases[] = {
        {"TowerExplosion", [&](engine::Vector3 p) { bank.PlayTowerExplosionSound(p); }, seen, &c[0], 1, 1},
        {"TowerHit", [&](engine::Vector3 p) { bank.PlayTowerHitSound(p); }, behind, &c[1], 1, 1},
        {"TurretActivation", [&](engine::Vector3 p) { bank.PlayTurretActivationSound(p); }, seen, &c[2], 1, 1},
        {"TurretShoot", [&](engine::Vector3 p) { bank.PlayTurretShootSound(p); }, seen, &c[3], 1, 1},
        {"EnemyHit", [&](engine::Vector3 p) { bank.PlayEnemyHitSound(p); }, seen, &c[4], 0.5f, 1},
        {"EnemyKill", [&](engine::Vector3 p) { bank.PlayEnemyKillSound(p); }, seen, &c[5], 1, 1},
        {"BotBloblobberShoot", [&](engine::Vector3 p) { bank.PlayBotBloblobberShootSound(p); }, seen, &c[6], 1, 1},
        {"BotBloblobberHit", [&](engine::Vector3 p) { bank.PlayBotBloblobberHitSound(p); }, seen, &c[7], 1, 1},
        {"BotBloblobberExplosion", [&](engine::Vector3 p) { bank.PlayBotBloblobberExplosionSound(p); }, seen, &c[8], 1, 1},
        {"BotShotGunSeen", [&](engine::Vector3 p) { bank.PlayBotShotGunShootSound(p); }, seen, &c[9], 1, 1},
        {"BotShotGunOffScreen", [&](engine::Vector3 p) { bank.PlayBotShotGunShootSound(p); }, behind, nullptr, 0, 0},
        {"BotBigBlobberSeen", [&](engine::Vector3 p) { bank.PlayBotBigBlobberShootSound(p); }, seen, &c[9], 1, 1.1f},
        {"BotBigBlobberOffScreen", [&](engine::Vector3 p) { bank.PlayBotBigBlobberShootSound(p); }, behind, nullptr, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int idle = bank._posSources.Count();
        k.play(k.at);
        std::vector<SoundPosSource*> playing;
        for (SoundPosSource* s : engine::FindObjectsOfType<SoundPosSource>(true))
            if (s->IsPlay()) playing.push_back(s);
        if (!k.clip) {
            EXPECT_TRUE(playing.empty());
            EXPECT_EQ(bank._posSources.Count(), idle);
            continue;
        }
        ASSERT_EQ(playing.size(), 1u);
        const auto& play = playing[0]->Source()->LastPlay();
        EXPECT_EQ(play.clip, k.clip);
        EXPECT_FLOAT_EQ(play.volume, k.volume);
        EXPECT_FLOAT_EQ(play.pitch, k.pitch);
        EXPECT_FALSE(play.loop);
        EXPECT_EQ(playing[0]->transform()->position(), k.at);
        StepFrame();
        EXPECT_EQ(bank._posSources.Count(), idle);  // back once its clip has run
    }
}

// The bots' pistol loop at 0.3, attached; a second start for the same bot names it in the log
// and replaces the first loop, which goes back to the pool.
TEST_F(SoundHolderTest, BotPistolLoopNamesABotThatAlreadyLoops) {
    engine::AudioClip stream{"stream", 1};
    bank.PistolShootingSounds = {&stream};
    LoadFirstScene();
    auto* bot = engine::GameObject::Create("Bot 7")->transform();
    bank.PlayBotPistolShootingSound(bot);
    SoundPosSource* first = bank.BotShootingSources.at(bot);
    EXPECT_FLOAT_EQ(first->Source()->volume, 0.3f);
    EXPECT_TRUE(first->Source()->loop);
    EXPECT_FALSE(logs().Contains("Bot 7"));
    bank.PlayBotPistolShootingSound(bot);
    EXPECT_TRUE(logs().Contains("Bot 7"));
    EXPECT_FALSE(first->Source()->isPlaying() && bank.BotShootingSources.at(bot) != first);
    EXPECT_EQ(bank.BotShootingSources.size(), 1u);
    EXPECT_EQ(bank._posSources.Count(), 1);  // one of the two is out
}

}  // namespace
}  // namespace Tolvern
