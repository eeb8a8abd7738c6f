// What the player hears through the run's sound bank, checked on the bank's own 2D sources in
// the real main scene (and its match): the sniper rifles and the stream gun, the loot boxes and
// their roulette, the slot pop-up, and the hero way's cups and cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/MainMenu.h"
#include "economy/LootboxDispenser.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/Roulette.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/CardPanel.h"
#include "economy/heroway/CupParticles.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SoundBank.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/WinController.h"
#include "ui/sound/AudioSourceProvider.h"
#include "ui/sound/SoundHolder.h"
#include "weapons/AutomaticSniperRifle.h"
#include "weapons/SniperRifle.h"
#include "weapons/TripleSniperRifle.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponManager.h"
#include "ui/UIController.h"

namespace Tolvern {
namespace {

using Scenes::SoundBank;
using Play = engine::AudioSource::PlayRecord;

class BankSoundsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }

    SoundHolder& Bank() { return _bank->Holder(); }

    // Every play of the bank's 2D sources since the last look. A busy source is never handed
    // out again, so looking once a frame sees every play.
    void Listen() {
        auto* provider = dynamic_cast<AudioSourceProvider*>(Bank().Provider());
        if (!provider) return;
        for (engine::AudioSource* s : provider->AudioSources()) {
            std::size_t& seen = _seen[s];
            if (s->PlayCount() > seen) _plays.push_back(s->LastPlay());
            seen = s->PlayCount();
        }
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrame();
            Listen();
        }
    }
    std::vector<Play> Heard(const engine::AudioClip* clip) {
        Listen();
        std::vector<Play> out;
        for (const Play& p : _plays)
            if (p.clip == clip) out.push_back(p);
        return out;
    }
    // Each play of the clip at the bank's volume times `volume`, once, not looping.
    void ExpectOneShots(const engine::AudioClip* clip, float volume, std::size_t count) {
        ASSERT_NE(clip, nullptr);
        const std::vector<Play> plays = Heard(clip);
        EXPECT_EQ(plays.size(), count) << clip->name;
        for (const Play& p : plays) {
            EXPECT_FLOAT_EQ(p.volume, Bank()._volume * volume) << clip->name;
            EXPECT_FALSE(p.loop) << clip->name;
        }
    }

    // The run's guns, the player holding `gun`.
    static void TakeGun(WeaponType gun) {
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::ResetStatics();
        WeaponManager::Init(content->Guns(), nullptr);
        WeaponManager::SetPlayerWeapon(gun, false);
    }
    void StartMenu() {
        _bank = SoundBank::MakeForThisStart();
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) Step(1);
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        Step(3);
    }
    // A team brawl with the player holding `gun`; the bots' guns are kept quiet so that what is
    // heard is the player's.
    void StartMatch(WeaponType gun) {
        TakeGun(gun);
        StartMenu();
        if (HasFatalFailure()) return;
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        ASSERT_NE(timer, nullptr);
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        for (int i = 0; i < 900 && !timer->IsCounting(); ++i) Step(1);
        ASSERT_TRUE(timer->IsCounting());
        // Play starts with the try-weapon offer, which pauses the game: declined.
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        Player* player = InputInit::Player.Get();
        ASSERT_TRUE(player && player->Weapon());
        ASSERT_EQ(player->Weapon()->Type(), gun);
        for (auto* l : engine::FindObjectsOfType<Weapon::SniperRifleBotLinker>(true)) Quiet(l->_sounds);
        for (auto* l : engine::FindObjectsOfType<Weapon::TripleSniperRifleBotLinker>(true)) Quiet(l->_sounds);
        for (auto* l : engine::FindObjectsOfType<Weapon::AutomaticSniperRifleBotLinker>(true)) Quiet(l->_sounds);
    }
    void Quiet(SoundHolder*& sounds) {
        EXPECT_EQ(sounds, &Bank());  // the template hands the bank to the bots' side too
        sounds = nullptr;
    }
    // The player's finger: down (when `start`), held and moved for `frames` frames, up (when
    // `stop`).
    void Drag(bool start, bool stop, int frames) {
        if (start)
            for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnStartDrag();
        for (int i = 0; i < frames; ++i) {
            for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnDrag({0, 1});
            Step(1);
        }
        if (stop)
            for (auto* handler : Weapon::WeaponInputSystem::Handlers()) handler->OnStopDrag();
    }
    // Steps until one more play of `clip` than `before` is heard (at most `limit` frames).
    void WaitFor(const engine::AudioClip* clip, std::size_t before, int limit) {
        for (int i = 0; i < limit && Heard(clip).size() <= before; ++i) Step(1);
    }

    SoundBank* _bank = nullptr;
    std::map<engine::AudioSource*, std::size_t> _seen;
    std::vector<Play> _plays;
};

// The player's sniper rifle is heard at its release and again when it has recharged; the
// automatic one at every shot; a triple salvo plays one shot per bullet at rising pitch.
TEST_F(BankSoundsTest, ThePlayersSniperRiflesAreHeardAtTheShotAndTheRecharge) {
    ASSERT_NO_FATAL_FAILURE(StartMatch(WeaponType::SniperRifle));
    SoundHolder& h = Bank();
    ASSERT_NE(h.SniperShootSound, nullptr);
    std::size_t ready = 0;
    for (int volley = 0; volley < 3 && Heard(h.SniperShootSound).empty(); ++volley) {
        Drag(true, false, 20);
        EXPECT_TRUE(Heard(h.SniperShootSound).empty()) << "heard before the release";
        ready = Heard(h.SniperReadySound).size();
        Drag(false, true, 0);  // the shot is heard at the release itself
        if (Heard(h.SniperShootSound).empty()) Step(60);
    }
    ExpectOneShots(h.SniperShootSound, 0.4f, 1);
    for (const Play& p : Heard(h.SniperShootSound)) {
        EXPECT_GE(p.pitch, 1.0f);
        EXPECT_LE(p.pitch, 1.1f);
    }
    WaitFor(h.SniperReadySound, ready, 600);
    ExpectOneShots(h.SniperReadySound, 0.4f, ready + 1);

    // The other two rifles as their templates make them, in the player's hands in this match;
    // the player's own rifle is kept quiet meanwhile.
    auto* own = InputInit::Player.Get()->Weapon()->GetComponent<Weapon::SniperRiflePlayerLinker>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->_sounds, &h);
    own->_sounds = nullptr;
    _plays.clear();
    for (const char* name : {"TripleSniperRifle", "AutomaticSniperRifle"}) {
        SCOPED_TRACE(name);
        const bool triple = std::string(name) == "TripleSniperRifle";
        engine::GameObject* go = engine::Instantiate(engine::Template(
            triple ? Scenes::WeaponContent::TemplateName(WeaponType::AutomaticSniperRifle)
                   : Scenes::WeaponContent::ExtraTemplateName(name)));
        ASSERT_NE(go, nullptr);
        go->transform()->SetPosition(InputInit::Player.Get()->transform()->position());
        auto* gun = go->GetComponent<Weapon::Weapon>();
        gun->Init();
        gun->SetStats(1);
        gun->SetOwner(Team::Team1);
        gun->TryActivateWeapon();
        engine::Behaviour* linker =
            triple ? static_cast<engine::Behaviour*>(go->GetComponent<Weapon::TripleSniperRiflePlayerLinker>())
                   : go->GetComponent<Weapon::AutomaticSniperRiflePlayerLinker>();
        ASSERT_NE(linker, nullptr);
        linker->SetEnabled(true);
        _plays.clear();
        gun->OnStartDrag();
        for (int i = 0; i < 30; ++i) {
            gun->OnDrag({0, 1});
            Step(1);
        }
        gun->OnStopDrag();
        Step(60);
        const std::vector<Play> shots = Heard(h.SniperShootSound);
        ASSERT_FALSE(shots.empty());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_FLOAT_EQ(shots[i].volume, h._volume * 0.4f);
            if (triple) {
                EXPECT_FLOAT_EQ(shots[i].pitch, 1 + static_cast<float>(i) / 15);
            } else {
                EXPECT_GE(shots[i].pitch, 1.0f);
                EXPECT_LE(shots[i].pitch, 1.1f);
            }
        }
        if (triple) {
            EXPECT_EQ(shots.size(), 3u);
        }
        linker->SetEnabled(false);
        gun->TryDeactivateWeapon();
        gun->DisableWeapon();
        engine::Object::Destroy(go);
        Step(1);
    }
}

// The default gun: the player's stream starts the bank's stream loop (silent at first, its
// pitch set from the swing while it fires) and its end stops it.
TEST_F(BankSoundsTest, ThePlayersPistolStreamIsHeardWhileItFires) {
    ASSERT_NO_FATAL_FAILURE(StartMatch(WeaponType::Pistol));
    SoundHolder& h = Bank();
    EXPECT_EQ(h.PlayerShootSource(), nullptr);
    Drag(true, false, 10);
    engine::AudioSource* stream = h.PlayerShootSource();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_TRUE(stream->loop);
    ASSERT_GT(stream->PlayCount(), 0u);
    const Play& start = stream->LastPlay();
    EXPECT_NE(std::find(h.PistolShootingSounds.begin(), h.PistolShootingSounds.end(), start.clip),
              h.PistolShootingSounds.end());
    EXPECT_FLOAT_EQ(start.pitch, 0);
    EXPECT_FLOAT_EQ(start.volume, h._volume * h._playerShootVolume);
    EXPECT_GE(stream->pitch, 1.0f);  // the sound driver's pitch, frame by frame
    Drag(false, true, 0);
    Step(2);
    EXPECT_EQ(h.PlayerShootSource(), nullptr);
    EXPECT_FALSE(stream->isPlaying());
    // A second stream starts the loop again.
    Drag(true, false, 5);
    EXPECT_NE(h.PlayerShootSource(), nullptr);
    Drag(false, true, 0);
    Step(2);
    EXPECT_EQ(h.PlayerShootSource(), nullptr);
}

// A gun box from the menu: its sample as the scene comes up, the card-open sound at each flip,
// the tab sound at a tap on an open card; the cloth-box button without enough tokens ticks the
// tab sound; a cloth box's roulette ticks once per arrow contact.
TEST_F(BankSoundsTest, TheLootBoxesAreHeardFromTheSampleToTheRoulette) {
    ASSERT_NO_FATAL_FAILURE(StartMenu());
    SoundHolder& h = Bank();
    BoxContainer* container = MainMenu::Instance() ? MainMenu::Instance()->BoxContainer : nullptr;
    ASSERT_NE(container, nullptr);
    container->OpenBoxByIndex(0, false, false);
    ExpectOneShots(h.LootboxSampleClip, 0.4f, 1);
    CardShooter* shooter = engine::FindObjectOfType<CardShooter>();
    ASSERT_NE(shooter, nullptr);
    for (int i = 0; i < 240 && !shooter->isCardActivate(); ++i) Step(1);
    ASSERT_TRUE(shooter->isCardActivate());
    ExpectOneShots(h.CardOpening, 0.2f, 0);
    for (int i = 0; i < 3; ++i) {
        shooter->OpneNextCard();
        Step(40);
    }
    ExpectOneShots(h.CardOpening, 0.2f, 3);
    ExpectOneShots(h.TabSound, 0.4f, 0);
    shooter->shownCards()[0]->OnButtonClick();  // an open card: the tab sound
    ExpectOneShots(h.TabSound, 0.4f, 1);
    ASSERT_TRUE(shooter->_acceptButtonCenter->activeSelf());
    shooter->_acceptButtonCenter->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_FALSE(container->IsBoxShown());
    Step(3);

    auto* cloth = engine::FindObjectOfType<ClothLootboxButton>(true);
    ASSERT_NE(cloth, nullptr);
    ASSERT_FALSE(cloth->_isCanUpgrade());
    cloth->OnButtonClick();
    ExpectOneShots(h.TabSound, 0.4f, 2);

    container->OpenBoxByIndex(1, false, false);
    auto* spinner = engine::FindObjectOfType<SpinRoulette::Spinner>(true);
    ASSERT_NE(spinner, nullptr);
    for (int i = 0; i < 60 * 60 && container->IsBoxShown(); ++i) Step(1);
    ASSERT_FALSE(container->IsBoxShown());
    ASSERT_GT(spinner->arrowTicks(), 0);
    const std::vector<Play> ticks = Heard(h.RouletteArrowTrigger);
    EXPECT_EQ(static_cast<int>(ticks.size()), spinner->arrowTicks());
    for (const Play& p : ticks) {
        EXPECT_FLOAT_EQ(p.volume, h._volume * 0.7f);
        EXPECT_GE(p.pitch, 0.8f);
        EXPECT_LE(p.pitch, 1.1f);
    }
}

// The slot pop-up clicks as it opens, starts the timer and closes, and plays the slot sound
// when the box it shows becomes ready.
TEST_F(BankSoundsTest, TheSlotPopUpClicksAndTheReadyBoxSounds) {
    Saves::PlayerStatsData stats;
    stats.IsTutorialDone = true;
    Saves::Save::Stats.Save(stats);
    Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
    ASSERT_NO_FATAL_FAILURE(StartMenu());
    SoundHolder& h = Bank();
    auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
    auto* result = engine::FindObjectOfType<WinController>(true);
    auto* panel = engine::FindObjectOfType<LootBoxInfoPanel>(true);
    ASSERT_TRUE(slots && result && panel);
    result->ShowWinField({}, 1);
    Step(1);
    LootboxSlot* first = slots->GetLootboxSlot(0);
    ASSERT_EQ(first->ActualState()->StateIndex(), kWaitForTimerStartState);
    _plays.clear();
    Listen();
    _plays.clear();

    first->OnLootboxClick();
    ASSERT_TRUE(panel->IsPanelOpen());
    ExpectOneShots(h.ButtonSound, 0.4f, 1);
    panel->_startButton->onClick.Invoke();  // the start's click, then the pop-up again
    ExpectOneShots(h.ButtonSound, 0.4f, 3);
    ExpectOneShots(h.SlotSound, 0.3f, 0);
    for (int i = 0; i < 5 * 60 + 10 && !panel->IsCanOpen(); ++i) Step(1);
    ASSERT_TRUE(panel->IsCanOpen());
    ExpectOneShots(h.SlotSound, 0.3f, 1);
    panel->OnButtonClose();
    ExpectOneShots(h.ButtonSound, 0.4f, 4);
}

// The cups that fly into the hero way appear, fly and hide with rising pitch; the reward
// panel's card shows with its sound, keep and decline click; the gun-card chooser clicks open
// and a picked card sounds.
TEST_F(BankSoundsTest, TheHeroWaysCupsAndCardsAreHeard) {
    TakeGun(WeaponType::Pistol);  // the reward panel puts a rewarded gun in the player's hands
    ASSERT_NO_FATAL_FAILURE(StartMenu());
    SoundHolder& h = Bank();
    auto* cups = engine::FindObjectOfType<CupParticles>(true);
    ASSERT_NE(cups, nullptr);
    ASSERT_FALSE(cups->Cups().empty());
    cups->Shoot();
    Step(300);
    ExpectOneShots(h.CupShow, 0.2f, 1);
    ExpectOneShots(h.CupFly, 0.2f, 1);
    ExpectOneShots(h.CupHide, 0.15f, cups->Cups().size());
    std::vector<float> pitches;
    for (const Play& p : Heard(h.CupHide)) pitches.push_back(p.pitch);
    std::sort(pitches.begin(), pitches.end());
    for (std::size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], 1 + 0.01f * static_cast<float>(i), 1e-4f);

    auto* revard = engine::FindObjectOfType<RevardPanel>(true);
    auto* preview = engine::FindObjectOfType<RevardCharacterPrevie>(true);
    auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
    ASSERT_TRUE(revard && preview && asset);
    LootSO* pistol = asset->catalogue->FindLoot("PistolLootSO");
    ASSERT_NE(pistol, nullptr);
    revard->OpenRevardPanel(pistol);
    ExpectOneShots(h.CardShow, 0.2f, 1);
    preview->AcceptWithoutEquiped();
    preview->AcceptEquiped();
    ExpectOneShots(h.ButtonSound, 0.4f, 2);
    revard->ClosePanel();

    auto* chooser = engine::FindObjectOfType<CardPanel>(true);
    ASSERT_NE(chooser, nullptr);
    chooser->OpenCardPanel(MainMenu::Instance()->BattlePass, nullptr);
    ExpectOneShots(h.ButtonSound, 0.4f, 3);
    Step(3);
    BattlePassSpace::Card* open = nullptr;
    for (auto* card : engine::FindObjectsOfType<BattlePassSpace::Card>())
        if (card->IsOpenView) open = card;
    ASSERT_NE(open, nullptr);
    const std::size_t before = Heard(h.CardOpening).size();
    open->OnClick();
    ExpectOneShots(h.CardOpening, 0.2f, before + 1);
}

}  // namespace
}  // namespace Tolvern
