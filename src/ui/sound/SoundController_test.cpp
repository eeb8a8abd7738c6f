#include "ui/sound/SoundController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/sound/SoundSource.h"

namespace Tolvern {
namespace {

class SoundControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("TestControllerPosSource", [] {
            auto* go = engine::GameObject::Create("PosSource");
            go->AddComponent<engine::AudioSource>()->spatialBlend = 1;
            go->AddComponent<SoundPosSource>();
            return go;
        });
        go = engine::GameObject::Create("Sounds");
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>();
        sounds = go->AddComponent<SoundController>();
        sounds->_posSources._prefab = engine::Template("TestControllerPosSource");
        sounds->_posSources._count = 1;
        sounds->_volume = 0.5f;
        go->SetActive(true);
    }
    engine::GameObject* go = nullptr;
    SoundController* sounds = nullptr;
};

// Made, it keeps itself in its slot and fills its pool under its own object; the player's
// bloblobber is heard alike at 0.4, a bot's at its point at full volume; the recharge sound
// follows the weapon type.
TEST_F(SoundControllerTest, PlaysOverItsOwnSourcesAndPoolByWhoFires) {
    EXPECT_EQ(SoundController::Sounds, sounds);
    engine::AudioClip blob{"blob", 1}, sniper{"sniper-ready", 1}, bazooka{"bazooka-ready", 1};
    sounds->BloblobberShootSound = &blob;
    sounds->SniperReadySound = &sniper;
    sounds->BazookaReadySound = &bazooka;
    sounds->PlayBloblobberShootSound(true, {5, 0, 5});
    engine::AudioSource* own = sounds->AudioSources().front();
    EXPECT_EQ(own->LastPlay().clip, &blob);
    EXPECT_FLOAT_EQ(own->LastPlay().volume, 0.2f);
    sounds->PlayBloblobberShootSound(false, {5, 0, 5});
    SoundPosSource* at = sounds->PlaySoundAtPosition({}, nullptr, 1, 1, false);  // the pool grew: one was busy
    EXPECT_EQ(sounds->_posSources.Count(), 0);
    EXPECT_EQ(at->transform()->parent(), sounds->transform());

    struct Case {
        WeaponType type;
        engine::AudioClip* clip;
    };
    for (const Case& c : {Case{WeaponType::SniperRifle, &sniper}, Case{WeaponType::Bazooka, &bazooka},
                          Case{WeaponType::Pistol, nullptr}, Case{WeaponType::Roller, nullptr}}) {
        std::size_t plays = 0;
        for (engine::AudioSource* s : sounds->AudioSources()) plays += s->PlayCount();
        sounds->PlayRechargedSound(c.type);
        std::size_t after = 0;
        const engine::AudioClip* last = nullptr;
        for (engine::AudioSource* s : sounds->AudioSources()) {
            after += s->PlayCount();
            if (s->PlayCount() && s->isPlaying()) last = s->LastPlay().clip;
        }
        EXPECT_EQ(after, plays + (c.clip ? 1 : 0));
        if (c.clip) {
            EXPECT_EQ(last, c.clip);
        }
    }
}

// The swim loop is kept and stopped here; a bot loop is keyed by the bot and attached to the
// given parent.
TEST_F(SoundControllerTest, KeepsTheSwimLoopAndBotLoops) {
    engine::AudioClip swim{"swim", 1}, stream{"stream", 1};
    sounds->SwimSound = &swim;
    sounds->ShootingSounds = {&stream};
    sounds->PlaySwimSound();
    engine::AudioSource* loop = sounds->SwimSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 0.3f);
    sounds->StopSwimSound();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(sounds->SwimSource(), nullptr);

    auto* bot = engine::GameObject::Create("Bot");
    auto* gun = engine::GameObject::Create("Gun")->transform();
    sounds->PlayBotPistolShootingSound(bot, gun);
    SoundPosSource* botLoop = sounds->BotShootingSources().at(bot);
    EXPECT_EQ(botLoop->transform()->parent(), gun);
    EXPECT_FLOAT_EQ(botLoop->Source()->volume, 0.3f);
    sounds->StopBotShootingSound(bot);
    EXPECT_TRUE(sounds->BotShootingSources().empty());
    EXPECT_EQ(botLoop->transform()->parent(), sounds->transform());
    EXPECT_EQ(sounds->_posSources.Count(), 1);
}

// The O key plays the test source only where the developer keys are on.
TEST_F(SoundControllerTest, KeyOPlaysTheTestSourceOnlyWithDeveloperKeys) {
    engine::AudioClip test{"test", 1};
    auto* source = engine::GameObject::Create("Test")->AddComponent<engine::AudioSource>();
    source->clip = &test;
    sounds->_testAudioSource = source;
    for (bool developer : {false, true}) {
        sounds->_developerKeys = developer;
        source->Stop();
        engine::Input::SetKey(engine::KeyCode::O, true);
        StepFrame();
        engine::Input::SetKey(engine::KeyCode::O, false);
        StepFrame();
        EXPECT_EQ(source->PlayCount(), developer ? 1u : 0u) << developer;
    }
}

// A self-made source: 3D or 2D by its flag, logarithmic roll-off, never playing on awake; with
// a delay it sounds at most once per delay of game time.
TEST_F(SoundControllerTest, SoundSourceSettingsAndDelayedPlays) {
    engine::AudioClip clip{"ping", 0.01f};
    SoundSource settings;
    settings._useDelay = true;
    settings._delay = 0.5f;
    auto* owner = engine::GameObject::Create("Owner");
    settings.Initialize(owner, &clip);
    engine::AudioSource* s = settings._source;
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->maxDistance, 500);
    EXPECT_EQ(s->minDistance, 2);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Logarithmic);
    EXPECT_EQ(s->PlayCount(), 0u);
    settings.Play();  // the first delay has not passed
    EXPECT_EQ(s->PlayCount(), 0u);
    StepFrames(31);
    settings.Play();
    settings.Play();
    EXPECT_EQ(s->PlayCount(), 1u);
    StepFrames(31);
    settings.Play();
    EXPECT_EQ(s->PlayCount(), 2u);
    settings.Stop();
    EXPECT_FALSE(s->isPlaying());

    SoundSource flat;
    flat._3dSound = false;
    flat.Initialize(engine::GameObject::Create("Flat"), &clip);
    EXPECT_EQ(flat._source->spatialBlend, 0);
    flat.Play();
    flat.Play();
    EXPECT_EQ(flat._source->PlayCount(), 2u);  // without a delay every play sounds
}

}  // namespace
}  // namespace Tolvern
