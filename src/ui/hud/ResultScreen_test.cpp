/*
 * These tests show match results and check the podium, the win and loss events, the figures' poses
 * and the way out through the next button. The fixture builds the screen with the scene builders
 * and subscribes counters to the two result events. Team supplies fighters with given kills, and
 * the tests then call the screen's show and leave methods in turn. One screen serves several
 * results within a test, so leaving has to reset it for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/ResultScreen.h"
#include "support/EngineTest.h"
#include "ui/NameField.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "ui/hud/WinCharacters.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class ResultScreenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("WinScreen");
        screen = go->AddComponent<WinController>();
        screen->_winField = go->AddComponent<WinField>();
        Scenes::BuildResultNextButton(screen);
        Scenes::BuildResultScreen(screen, nullptr);
        // The tokens are kept because TearDown needs them to unsubscribe these two handlers.
        won = WinField::OnMatchWon.Add([this] { ++wins; });
        lost = WinField::OnMatchLose.Add([this] { ++losses; });
    }
    // The events are static and outlive the fixture, while the handlers hold its this pointer, so
    // they must be removed here. OnNextButtonAction is static too and is reset so that nothing
    // carries over into the next test.
    void TearDown() override {
        WinField::OnMatchWon.Remove(won);
        WinField::OnMatchLose.Remove(lost);
        WinController::OnNextButtonAction = nullptr;
        EngineTest::TearDown();
    }
    // Fighters are named by their place in the team, F0 first, so an expected name also states an
    // expected index. Their objects stay inactive; the tests need only their name and kills.
    std::vector<ICharacter*> Team(const std::vector<int>& kills) {
        std::vector<ICharacter*> team;
        for (int k : kills) {
            auto* go = GameObject::Create("Fighter");
            go->SetActive(false);
            auto* c = go->AddComponent<Character>();
            c->_playerInfo.playerName = "F" + std::to_string(team.size());
            c->KillsAmount = k;
            team.push_back(c);
        }
        return team;
    }
    static std::string Name(ICharacter* c) { return dynamic_cast<Character*>(c)->PlayerInfo().playerName; }
    WinController* screen = nullptr;
    int wins = 0, losses = 0;
    engine::EventToken won, lost;
};

// The MVP (most kills, the earlier on ties) takes place 0 and is crowned on a win only; teams
// of sizes without a layout get no podium.
TEST_F(ResultScreenTest, PodiumPutsTheMvpFirstAndCrownsItOnAWin) {
    // In {1, 3, 3} F1 and F2 tie at three kills and F1 wins as the earlier. In {0, 1, 0, 4, 2} F3
    // leads, but the match is lost, so it stands first without the crown. Teams of two and four
    // have no layout.
    struct Case {
        std::vector<int> kills;
        bool win;
        const char* first;  // nullptr: no podium
    } cases[] = {
        {{1, 3, 3}, true, "F1"},
        {{2, 2, 0}, true, "F0"},
        {{0, 1, 0, 4, 2}, false, "F3"},
        {{5}, true, "F0"},
        {{1, 2}, true, nullptr},
        {{1, 2, 3, 4}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills.size());
        c.win ? screen->ShowWinField(Team(c.kills), 0) : screen->ShowLoseField(Team(c.kills), 0);
        // The pointer is kept past NextButton so that the same figures can be checked again after
        // the screen has closed.
        const auto* layout = screen->_winCharacters->CurrentLayout();
        if (!c.first) {
            EXPECT_EQ(layout, nullptr);
            EXPECT_TRUE(logs().Contains("No win slots: " + std::to_string(c.kills.size())));
        } else {
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(Name(screen->ShownCharacters()[0]), c.first);
            WinCharacter* figure = (*layout)[0].CharacterSlot;
            EXPECT_TRUE(figure->gameObject()->activeSelf());
            EXPECT_EQ(figure->_info->_name->text(), c.first);
            EXPECT_EQ(figure->_info->_mvp->activeSelf(), c.win);
            // rfind with position 0 can match only at the start, so this asks whether the kills
            // text begins with the sprite tag.
            EXPECT_EQ(figure->_info->_kills->text().rfind("<sprite index=[0]>", 0), 0u);
        }
        EXPECT_TRUE(screen->_winField->IsNextButtonShown()) << "the next button comes with every result";
        screen->NextButton();
        EXPECT_FALSE(screen->IsShown());
        // Figures left active would still be standing there when the next case shows its team.
        if (layout) {
            for (const CharacterSlotInfo& slot : *layout) EXPECT_FALSE(slot.CharacterSlot->gameObject()->activeSelf());
        }
    }
}

// The poses are compared by address, so the two clips need only be distinct objects. The counters
// run on through both results: after the win, losses must still be 1.
TEST_F(ResultScreenTest, AWinAndALossRaiseTheirOwnEventAndPoseTheFigures) {
    engine::AnimationClip winPose{"Win", 1, false, {}}, losePose{"Lose", 1, false, {}};
    screen->_winCharacters->_winAnimation = &winPose;
    screen->_winCharacters->_loseAnimation = &losePose;
    screen->ShowLoseField(Team({1}), 0);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ((*screen->_winCharacters->CurrentLayout())[0].CharacterSlot->Pose(), &losePose);
    screen->NextButton();
    screen->ShowWinField(Team({1}), 0);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ((*screen->_winCharacters->CurrentLayout())[0].CharacterSlot->Pose(), &winPose);
}

// A player without a name is asked first and the screen stays; OK in the prompt leaves as a
// second press would, and once named, next leaves at once.
TEST_F(ResultScreenTest, AnUnnamedPlayerIsAskedBeforeLeaving) {
    auto* prompt = GameObject::Create("NamePrompt");
    screen->_nameField = prompt->AddComponent<NameField>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform()->SetParent(prompt->transform(), false);
    // The canvas starts switched off, so finding it active later proves that the press opened the
    // prompt.
    canvas->SetActive(false);
    screen->_nameField->_canvas = canvas;
    int exits = 0;
    engine::EventToken token = WinController::OnExitMatchEndScene.Add([&exits] { ++exits; });
    screen->ShowWinField(Team({0}), 0);
    screen->OnNextButtonClicked();
    // The press that opens the prompt logs True; the one that gets through and leaves logs False.
    EXPECT_TRUE(logs().Contains("OnNextButtonClicked: True"));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(exits, 0);
    // No second press of next is made here: the prompt's OK alone has to close the canvas and
    // leave the screen.
    screen->_nameField->OkButtonClicked();
    EXPECT_TRUE(logs().Contains("OnNextButtonClicked: False"));
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(exits, 1);
    // Named: the next result leaves at the first press.
    screen->ShowWinField(Team({0}), 0);
    screen->OnNextButtonClicked();
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(exits, 2);
    // The handler refers to the local exits and the event is static, so it must be removed before
    // this test returns.
    WinController::OnExitMatchEndScene.Remove(token);
}

}  // namespace
