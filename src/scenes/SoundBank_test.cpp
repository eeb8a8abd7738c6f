// The run's sound bank: read from its data file, made at the game's start and handed by the
// main scene to what makes sounds, so a match is heard through it.
#include "scenes/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/sound/AudioSourceProvider.h"
#include "ui/sound/SoundHolder.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using Scenes::SoundBank;

class SoundBankTest : public engine::testing::EngineTest {};

// The bundled bank: every clip field filled, heard at the authored volume, with a positional
// pool; nothing in the file is refused.
TEST_F(SoundBankTest, TheBundledBankFillsEveryClip) {
    SoundBank* bank = SoundBank::MakeForThisStart();
    ASSERT_EQ(SoundBank::Current(), &bank->Holder());
    const SoundHolder& h = bank->Holder();
    EXPECT_FALSE(logs().Contains("Sound bank"));
    EXPECT_GT(h._volume, 0);
    for (engine::AudioClip* c : {h.TowerExplosionSound, h.VictorySound, h.LoseSound, h.ButtonSound, h.ShotGunShootSound,
                                 h.BazookaFlySound, h.ProjectileExplosionSound, h.OpponentConnectSound,
                                 h._swim.SwimSound, h._battleRoyale.HitByPoisonSound}) {
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->length, 0);
    }
    EXPECT_FALSE(h.PistolShootingSounds.empty());
    EXPECT_FALSE(h.AutomaticRifleShootSound.empty());
    EXPECT_GT(h._posSources._count, 0);
}

// Bad entries are refused one by one, each named once; the rest of the bank is read.
TEST_F(SoundBankTest, BadEntriesAreRefusedAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* named;  // in the one error line
    };
    const Case cases[] = {
        {R"({"volume": 1, "clips": {"Nope": {"name": "x", "length": 1}, "TabSound": {"name": "tab", "length": 0.1}}})",
         "clips.Nope"},
        {R"({"volume": 1, "clips": {"ButtonSound": {"name": "b"}, "TabSound": {"name": "tab", "length": 0.1}}})",
         "clips.ButtonSound"},
        {R"({"volume": 1, "clips": {"HitEnemySounds": [{"name": "h", "length": 1}, 3], "TabSound": {"name": "tab", "length": 0.1}}})",
         "clips.HitEnemySounds[1]"},
        {R"({"volume": 1, "mystery": 2, "clips": {"TabSound": {"name": "tab", "length": 0.1}}})", "mystery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs().Clear();
        SoundBank bank(c.text, "test");
        EXPECT_EQ(logs().Count(std::string("test: ") + c.named), 1);
        ASSERT_NE(bank.Holder().TabSound, nullptr);
        EXPECT_EQ(bank.Holder().TabSound->name, "tab");
        EXPECT_EQ(bank.Holder()._volume, 1);
    }
    logs().Clear();
    SoundBank broken("{not json", "test");
    EXPECT_EQ(logs().Count("not a JSON object"), 1);
    EXPECT_EQ(broken.Holder()._volume, 0);  // silent
}

// A team brawl in the main scene as the headless game starts it, the player with the shotgun:
// the player's volley is heard through the bank, its shot clip on one of the bank's own sources.
TEST_F(SoundBankTest, APlayersShotInAMatchPlaysTheGunsClipThroughTheBank) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
    SoundBank* bank = SoundBank::MakeForThisStart();
    WeaponManager::ResetStatics();
    WeaponManager::Init(content->Guns(), nullptr);
    WeaponManager::SetPlayerWeapon(WeaponType::ShotGun, false);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    auto* timer = engine::FindObjectOfType<LevelTimer>(true);
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
    ASSERT_TRUE(timer->IsCounting());
    Player* player = InputInit::Player.Get();
    ASSERT_TRUE(player && player->Weapon());
    ASSERT_EQ(player->Weapon()->Type(), WeaponType::ShotGun);

    SoundHolder& h = bank->Holder();
    auto* provider = dynamic_cast<AudioSourceProvider*>(h.Provider());
    ASSERT_NE(provider, nullptr);
    auto shotPlays = [&] {
        int n = 0;
        for (engine::AudioSource* s : provider->AudioSources())
            if (s->PlayCount() > 0 && s->LastPlay().clip == h.ShotGunShootSound) ++n;
        return n;
    };
    ASSERT_NE(h.ShotGunShootSound, nullptr);
    EXPECT_EQ(shotPlays(), 0);
    for (int volley = 0; volley < 3 && shotPlays() == 0; ++volley) {
        for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnStartDrag();
        for (int i = 0; i < 20; ++i) {
            for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnDrag({0, 1});
            StepFrame();
        }
        for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnStopDrag();
        for (int i = 0; i < 60; ++i) StepFrame();
    }
    EXPECT_GT(shotPlays(), 0);
    for (engine::AudioSource* s : provider->AudioSources())
        if (s->PlayCount() > 0 && s->LastPlay().clip == h.ShotGunShootSound) {
            EXPECT_FLOAT_EQ(s->LastPlay().volume, h._volume * 0.4f);
            EXPECT_FALSE(s->LastPlay().loop);
        }
}

}  // namespace
}  // namespace Tolvern
