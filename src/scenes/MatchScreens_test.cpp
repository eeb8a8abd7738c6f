// The match's screens as the player meets them, through the main scene: taps land where the
// controls are drawn, the pictures shown are the ones meant, the camera shakes what is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/Bot/Bot.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "saves/Save.h"
#include "scenes/ModeChoice.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/CameraShake.h"
#include "ui/CamerasController.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/hud/Lobby.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "ui/hud/KillInfo.h"
#include "ui/hud/SkullAppear.h"
#include "ui/hud/TryoutPanel.h"
#include "ui/hud/WinCharacters.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

// The object a tap at `p` reaches: the first one from the top hit up with a pointer handler.
engine::GameObject* Receiver(engine::Vector2 p) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(p, hits);
    for (const engine::Transform* t = hits.empty() ? nullptr : hits.front().gameObject->transform(); t; t = t->parent()) {
        engine::GameObject* go = t->gameObject();
        for (size_t i = 0; i < go->componentCount(); ++i) {
            engine::Component* c = go->componentAt(i);
            if (c->As<engine::IPointerClickHandler>() || c->As<engine::IPointerDownHandler>()) return go;
        }
    }
    return nullptr;
}

engine::Vector2 Centre(const engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->DrawnScreenCentre();
}

class MatchScreensTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
    }
    void ToMenu() {
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
    // Starts a mode from the menu and runs to its play, with the try-weapon offer up.
    void StartMode(GameMode mode) {
        ToMenu();
        GameModeLoader::Instance()->EnableMode(static_cast<int>(mode));
        ui = engine::FindObjectOfType<UIController>(true);
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        ASSERT_TRUE(ui && timer);
        Run(2400, [&] { return timer->IsCounting() || (ui->IsTryoutOpen() && mode != GameMode::TeamBrawl); });
    }
    // A finger down at the point in one frame, up in the next.
    void TapAt(engine::Vector2 p) {
        engine::Input::BeginTouch(0, p);
        StepFrame();
        engine::Input::EndTouch(0);
        StepFrame();
    }
    template <class F>
    void Run(int limit, F done) {
        for (int n = 0; n < limit && !done(); ++n) StepFrame();
    }
    UIController* ui = nullptr;
};

// The offer shows the gun it offers, and its close button takes a tap where it is drawn; the
// settings icon sits in the top right corner and opens the window at a tap, whose leave button
// is drawn and reachable only while it is open; the screen's middle is left to the sticks, also
// while a combo's splashes are shown over it.
TEST_F(MatchScreensTest, TheOfferAndTheSettingsIconTakeTapsWhereTheyAreDrawn) {
    StartMode(GameMode::TeamBrawl);
    ASSERT_TRUE(ui->IsTryoutOpen());
    TryoutPanel* offer = ui->_tryoutObject;
    ASSERT_TRUE(offer->ImgWeapon && offer->ShownSprite());
    EXPECT_EQ(offer->ImgWeapon->sprite, offer->ShownSprite());
    EXPECT_EQ(Receiver(Centre(offer->BtnClose->gameObject())), offer->BtnClose->gameObject());
    TapAt(Centre(offer->BtnClose->gameObject()));
    EXPECT_FALSE(ui->IsTryoutOpen());

    auto* settings = engine::FindObjectOfType<LevelSettings>(true);
    ASSERT_TRUE(settings && settings->_icon && settings->_icon->activeInHierarchy());
    const engine::Vector2 icon = Centre(settings->_icon);
    EXPECT_GT(icon.x, engine::Screen::width * 0.75f);
    EXPECT_GT(icon.y, engine::Screen::height * 0.75f);
    ASSERT_NE(settings->_leaveButton, nullptr);
    EXPECT_FALSE(settings->_leaveButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(Receiver(icon), settings->_icon);
    TapAt(icon);
    ASSERT_TRUE(settings->IsOpened());
    EXPECT_EQ(Receiver(Centre(settings->_leaveButton->gameObject())), settings->_leaveButton->gameObject());
    EXPECT_EQ(Receiver(Centre(settings->_exitButton->gameObject())), settings->_exitButton->gameObject());
    TapAt(Centre(settings->_exitButton->gameObject()));
    EXPECT_FALSE(settings->IsOpened());

    auto* combo = engine::FindObjectOfType<Combo>(true);
    ASSERT_NE(combo, nullptr);
    combo->Kill();
    combo->Kill();
    const engine::Vector2 middle(engine::Screen::width * 0.5f, engine::Screen::height * 0.5f);
    engine::GameObject* reached = Receiver(middle);
    for (const engine::Transform* t = reached ? reached->transform() : nullptr; t; t = t->parent())
        EXPECT_TRUE(t->gameObject() != combo->gameObject() && t->gameObject() != settings->gameObject())
            << "the middle goes to " << reached->name();
}

// A shake moves the camera the player sees through, around the rig the follow moves, and the
// camera comes back to the rig's origin when it ends.
TEST_F(MatchScreensTest, TheCameraShakeMovesTheLevelCamera) {
    StartMode(GameMode::TeamBrawl);
    if (ui->IsTryoutOpen()) ui->_tryoutObject->OnClose();
    CamerasController* cameras = CamerasController::Instance();
    ASSERT_TRUE(cameras && cameras->levelCamera && cameras->levelCameraTransform);
    engine::Transform* camera = cameras->levelCamera->transform();
    ASSERT_TRUE(camera->IsChildOf(cameras->levelCameraTransform));
    EXPECT_EQ(camera->localPosition(), engine::Vector3(0, 0, 0));
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    shake->ShakeHard();
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        StepFrame();
        furthest = std::max(furthest, camera->localPosition().magnitude());
    }
    EXPECT_GT(furthest, 0.05f) << "the shake moves the camera itself";
    Run(600, [&] { return !shake->IsShaking() && !shake->IsReturning(); });
    EXPECT_LT(camera->localPosition().magnitude(), 1e-3f);
}

// Royal battle: a kill of the player's counts once in the combo (the first is no double kill);
// the combo's skulls show the pictures of the streak; the podium labels show the flags.
TEST_F(MatchScreensTest, RoyalBattleCountsEachKillOnceAndThePicturesAreShown) {
    Saves::Save::_BattlePass::SaveBatllePassCups(Scenes::kRoyalBattleCups);
    StartMode(GameMode::RoyalBattle);
    if (ui->IsTryoutOpen()) ui->_tryoutObject->OnClose();
    Player* player = InputInit::Player.Get();
    auto* combo = engine::FindObjectOfType<Combo>(true);
    ASSERT_TRUE(player && combo && combo->_skullAppear);
    const engine::Sprite first("skull"), second("skull_gold"), third("skull_red");
    combo->_skullAppear->_skullsType = {&first, &second, &third};
    std::vector<Bot*> bots;
    for (Bot* bot : engine::FindObjectsOfType<Bot>())
        if (bot->IsAlive()) bots.push_back(bot);
    ASSERT_GE(bots.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        bots[i]->_killer = player;
        bots[i]->_lastAttacker = player;
        bots[i]->CharacterKilled();
        if (i == 0) {
            EXPECT_EQ(combo->ComboCount(), 1) << "one kill counts once";
        }
        if (i == 1) {
            for (engine::Image* image : combo->_skullAppear->_skullImages) EXPECT_EQ(image->sprite, &first);
        }
    }
    EXPECT_EQ(combo->ComboCount(), 6);
    for (engine::Image* image : combo->_skullAppear->_skullImages) EXPECT_EQ(image->sprite, &second);

    // The podium of three: each label shows its character's flag.
    auto* podium = engine::FindObjectOfType<WinCharacters>(true);
    ASSERT_NE(podium, nullptr);
    const engine::Sprite flag("flag_jp");
    std::vector<ICharacter*> three;
    for (size_t i = 6; i < bots.size() && three.size() < 3; ++i) {
        bots[i]->SetPlayerInfo("Bot " + std::to_string(i), &flag, "Japan");
        three.push_back(bots[i]);
    }
    ASSERT_EQ(three.size(), 3u);
    podium->ShowCharacters(three, true);
    ASSERT_NE(podium->CurrentLayout(), nullptr);
    for (const CharacterSlotInfo& slot : *podium->CurrentLayout()) {
        ASSERT_TRUE(slot.CharacterSlot && slot.CharacterSlot->_info && slot.CharacterSlot->_info->_flag);
        EXPECT_EQ(slot.CharacterSlot->_info->_flag->sprite, &flag);
    }
}

// The kill feed's plate is as wide as the victim's name is drawn in its box (a long name wraps
// there), plus its margin.
TEST_F(MatchScreensTest, TheKillFeedPlateFitsTheDrawnName) {
    StartMode(GameMode::TeamBrawl);
    if (ui->IsTryoutOpen()) ui->_tryoutObject->OnClose();
    auto* feed = engine::FindObjectOfType<KillInfoField>(true);
    Run(900, [&] { return feed->IsEnabled(); });
    ASSERT_TRUE(feed->IsEnabled());
    Player* player = InputInit::Player.Get();
    Bot* victim = nullptr;
    for (Bot* bot : engine::FindObjectsOfType<Bot>())
        if (bot->IsAlive() && bot->Team() != player->Team()) victim = bot;
    ASSERT_NE(victim, nullptr);
    victim->SetPlayerInfo("A very long name of a bot in the feed", nullptr, "");
    victim->_killer = player;
    victim->_lastAttacker = player;
    victim->CharacterKilled();
    KillInfoDeadTMP* plate = nullptr;
    for (size_t k = 0; k < feed->RowCount(); ++k)
        if (auto* p = dynamic_cast<KillInfoDeadTMP*>(feed->Row(k)->_victimCharacter))
            if (p->_deadName && p->_deadName->text().find("A very long") != std::string::npos) plate = p;
    ASSERT_NE(plate, nullptr);
    const float box = plate->_deadName->GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_LT(plate->_deadName->renderedWidth(box), plate->_deadName->preferredWidth());
    EXPECT_FLOAT_EQ(plate->_deadBackground->sizeDelta.x, plate->_deadName->renderedWidth(box) + 14);
}


// The lobby set up for the current level's teams without arrivals: the level's window of four
// teams; a level with a team count the lobby has no window for fails, saying so.
TEST_F(MatchScreensTest, TheLobbyIsSetUpForTheLevelsTeamsAndRefusesACountWithoutAWindow) {
    StartMode(GameMode::TeamBrawl);
    if (ui->IsTryoutOpen()) ui->_tryoutObject->OnClose();
    auto* lobby = engine::FindObjectOfType<PrepareController>(true);
    Level* level = LevelController::CurrentLevel();
    ASSERT_TRUE(lobby && level && lobby->_prepareCharacters);
    ASSERT_EQ(level->TeamCount(), 4);
    EXPECT_TRUE(lobby->Init3Teams());
    EXPECT_TRUE(lobby->IsEnabled());
    EXPECT_EQ(lobby->_prepareCharacters->CurrentWindow(), lobby->_prepareCharacters->_4teams);
    EXPECT_TRUE(logs().Contains("PrepareController.Init3Teams"));
    EXPECT_TRUE(logs().Contains("Teams: 4, characters per team: 5"));
    level->_teamCount = 5;
    EXPECT_FALSE(lobby->Init3Teams());
    EXPECT_TRUE(logs().Contains("No window for teams: 5"));
    level->_teamCount = 4;
    lobby->HidePrepareMenu();
}

}  // namespace
}  // namespace Tolvern
