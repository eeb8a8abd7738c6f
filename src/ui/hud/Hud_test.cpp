/*
 * Checks the match HUD through its controller: the team shares bar and the winner read from it,
 * the clock, the closing countdown, the waiting indicator and the weapon offer. The fixture wires
 * a bar by hand, with no scene, and the tests push values in and then advance frames or step a
 * widget directly, so timings are exact. The offer also changes the global time scale, so its test
 * checks that closing brings it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"
#include "ui/hud/PrepareIcon.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/TryoutPanel.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class HudTest : public engine::testing::EngineTest {
protected:
    // A bar with its four images, clock and the countdown's two digits.
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("HUD");
        bar = go->AddComponent<ProgressBar>();
        for (int i = 0; i < 4; ++i) bar->_teams.push_back(GameObject::Create("Team")->AddComponent<engine::Image>());
        bar->_Timer = GameObject::Create("Clock")->AddComponent<engine::Text>();
        bar->_countDown = go->AddComponent<CountDown>();
        for (auto& num : bar->_countDown->_nums) {
            auto* digit = GameObject::Create("Digit");
            num = digit->AddComponent<CDnum>();
            num->_text = digit->AddComponent<engine::Text>();
            num->_rectTransform = digit->transform();
        }
        ui = go->AddComponent<UIController>();
        ui->_progressBar = bar;
    }
    // Copies the fills in slot order, so a whole bar can be compared at once.
    std::vector<float> Fills() const {
        std::vector<float> f;
        for (auto* image : bar->_teams) f.push_back(image->fillAmount);
        return f;
    }
    ProgressBar* bar = nullptr;
    UIController* ui = nullptr;
};

// Only teams on the map can win: a tie among them goes to the later one, and an empty map to
// the last team on it, never to a slot with no team.
TEST_F(HudTest, VictoryGoesToTheLargestShareOfATeamOnTheMap) {
    struct Case {
        int teams;
        std::array<float, 4> fill;
        int expected;
    } cases[] = {
        {4, {0.3f, 0.3f, 0.2f, 0.2f}, 1},
        {4, {0.5f, 0.2f, 0.2f, 0.1f}, 0},
        {2, {0.4f, 0.4f, 0, 0}, 1},
        {2, {0, 0, 0, 0}, 1},
        {3, {0, 0, 0, 0}, 2},
        {4, {0, 0, 0, 0}, 3},
        {2, {0.1f, 0.2f, 0.3f, 0.4f}, 1},  // shares of slots without a team do not count
    };
    for (const Case& c : cases) {
        ui->ShowProgressBar(c.teams, 90);
        // No frame runs before the winner is read, so the answer must come from the shares just
        // passed in, not from fills still easing toward them.
        ui->UpdateProgressBar(c.fill);
        EXPECT_EQ(ui->GetVictoryTeamIndex(), c.expected) << c.teams << " teams";
        // Hiding empties the fills, so asking again proves that the winner does not depend on what
        // is drawn.
        ui->HideProgressBar();
        EXPECT_EQ(ui->GetVictoryTeamIndex(), c.expected) << "hidden, the latest shares still tell";
    }
}

TEST_F(HudTest, BarStartsEvenEasesTowardTheSharesAndEmptiesWhenHidden) {
    ui->ShowProgressBar(3, 90);
    StepFrame();
    // Fills are running totals: three even teams end at 1/3, 2/3 and 1, and a fourth slot with no
    // share stays at 1.
    EXPECT_NEAR(Fills()[0], 1 / 3.0, 1e-6);
    EXPECT_NEAR(Fills()[2], 1, 1e-6);
    EXPECT_NEAR(Fills()[3], 1, 1e-6) << "the fourth slot adds nothing";
    ui->UpdateProgressBar({0.6f, 0.2f, 0.2f, 0});
    // The step covers 5 * 0.1 = 0.5 of the gap, which takes the first fill from 0.333 to about
    // 0.467.
    StepFrame(0.1);  // half the way at speed 5
    EXPECT_NEAR(Fills()[0], (1 / 3.0 + 0.6) / 2, 1e-5);
    SetTimeScale(0);
    StepFrames(30);
    EXPECT_NEAR(Fills()[0], (1 / 3.0 + 0.6) / 2, 1e-5) << "a paused game holds the bar";
    SetTimeScale(1);
    StepFrames(120);
    EXPECT_NEAR(Fills()[0], 0.6, 1e-4);
    // The second slot ends at 0.6 + 0.2, its own share on top of the first.
    EXPECT_NEAR(Fills()[1], 0.8, 1e-4);
    ui->HideProgressBar();
    EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0}));
    StepFrames(5);
    EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0})) << "no easing while hidden";
}

TEST_F(HudTest, ClockReadsMinutesAndSecondsAndWrapsAtAnHour) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{125, "2:05"}, {9, "0:09"}, {60, "1:00"}, {0, "0:00"}, {3725, "2:05"}, {599, "9:59"}};
    for (const Case& c : cases) {
        ui->UpdateGameTime(c.seconds);
        EXPECT_EQ(bar->_Timer->text(), c.text);
    }
    ui->UpdateGameTime(42.9f);
    EXPECT_EQ(bar->_Timer->text(), "0:42") << "the float clock truncates";
}

// The last ten seconds: each digit once, popping in within a quarter second and staying;
// the final 0 lingers an eighth of a second, then shrinks and fades within a quarter.
TEST_F(HudTest, CountdownDigitsFromNineDownEachOnceAndTheLastGoesByItself) {
    CDnum* digit = bar->_countDown->_nums[0];
    std::vector<std::string> shown;
    // Game time falls by one frame's length for each frame stepped, which keeps the countdown and
    // the digit's animation in step. Starting at 12 covers the stretch in which no digit is due
    // yet.
    for (float left = 12; left > -0.5f; left -= 1 / 60.0f) {
        // Below zero the time is held at 0 for another half second, so the repeated 0 must not
        // bring the digit back.
        ui->UpdateGameTime(left < 0 ? 0 : left);
        const std::string now = digit->_text->text();
        // Records changes, not frames: the blank text before the first digit is skipped, but a
        // blank or a repeat between later digits would enter the list and fail the comparison.
        if (shown.empty() ? !now.empty() : now != shown.back()) shown.push_back(now);
        StepFrame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(digit->IsVisible()) << "the 0 went by itself";
    EXPECT_EQ(digit->transform()->localScale().x, 0);

    digit->_maxScale = 3;
    digit->Show(false);
    // Half of the quarter-second pop gives half the alpha, and the digit does not count as visible
    // until the pop is complete.
    digit->Step(0.125f);
    EXPECT_FALSE(digit->IsVisible());
    EXPECT_NEAR(digit->_text->color.a, 0.5f, 1e-6);
    digit->Step(0.125f);
    EXPECT_TRUE(digit->IsVisible());
    EXPECT_EQ(digit->transform()->localScale().x, 1);
    digit->Step(1);
    EXPECT_TRUE(digit->IsVisible()) << "without self-hide the digit stays";

    digit->Show(true);
    for (int i = 0; i < 15; ++i) digit->Step(1 / 60.0f);  // in after a quarter second
    ASSERT_TRUE(digit->IsHiding());
    // Six frames are 0.1 seconds, still inside the 0.125 second linger.
    for (int i = 0; i < 6; ++i) digit->Step(1 / 60.0f);
    EXPECT_EQ(digit->transform()->localScale().x, 1) << "lingers an eighth of a second";
    // With these 24 frames, 0.5 seconds have passed since the pop ended, more than the 0.375 that
    // the linger and the shrink need together.
    for (int i = 0; i < 24; ++i) digit->Step(1 / 60.0f);
    EXPECT_FALSE(digit->IsVisible() || digit->IsHiding());
    EXPECT_NEAR(digit->transform()->localScale().x, 0, 1e-6);
}

TEST_F(HudTest, ASecondShownBeforeIsNotPoppedAgainAfterDisable) {
    ui->UpdateGameTime(5);
    StepFrames(30);
    ui->HideProgressBar();
    EXPECT_FALSE(bar->_countDown->_nums[0]->IsVisible());
    // The last second shown outlives the hiding, so the same value does not start a new pop.
    ui->UpdateGameTime(5);
    EXPECT_FALSE(bar->_countDown->_nums[0]->IsShowing());
    // A new second still pops, which shows that hiding did not switch the countdown off.
    ui->UpdateGameTime(4);
    EXPECT_TRUE(bar->_countDown->_nums[0]->IsShowing());
}

TEST_F(HudTest, WaitingIndicatorCyclesItsDotsAndTurnsClockwise) {
    auto* go = GameObject::Create("Waiting");
    // The object stays inactive until its fields are set, so they are in place when it wakes.
    go->SetActive(false);
    auto* icon = go->AddComponent<PrepareIcon>();
    icon->_waiting = go->AddComponent<engine::Text>();
    icon->_circleTransform = GameObject::Create("Circle")->transform();
    go->SetActive(true);
    const std::string base = icon->_waiting->text();
    std::vector<int> indexes;
    for (int i = 0; i < 5; ++i) {
        // Each 0.3 second step moves on by one dot, and the index returns to 0 after 3.
        icon->Step(0.3f);
        indexes.push_back(icon->TextIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(icon->_waiting->text(), base + ".");
    icon->Step(0.1f);  // the turn restarts at 0 after each full one: 0.4 of a turn clockwise
    // Four steps reach 1.2 seconds, past a full turn, and the turn restarts at 0; then 0.3 + 0.1
    // gives 0.4 of 360, or 144 degrees. Clockwise is negative, so the angle reads 216.
    EXPECT_NEAR(icon->_circleTransform->localEulerAngles().z, 360 - 144, 0.01);
}

// The offer: unowned card guns only, never the roller; each close gives time back.
TEST_F(HudTest, TryWeaponOffersOnlyUnownedCardGunsButTheRoller) {
    // Each of the three guns to be refused fails for one reason of its own: it is the roller, it
    // is already owned, or its loot is not a card.
    GunSO machineGun, roller, owned, bare;
    machineGun._weaponType = WeaponType::MachineGun;
    roller._weaponType = WeaponType::Roller;
    owned._weaponType = WeaponType::Bazooka;
    bare._weaponType = WeaponType::SniperRifle;
    MultiplyLootSO a, b, c;
    a._loot = &machineGun;
    b._loot = &roller;
    c._loot = &owned;
    c._isOpen = true;
    LootSO plain;  // not a card loot
    plain._loot = &bare;
    LootDB db;
    db.LootsSO = {&plain, &a, &b, &c};
    auto* go = GameObject::Create("Tryout");
    go->SetActive(false);
    auto* panel = go->AddComponent<TryoutPanel>();
    panel->LootDbs = &db;
    ui->_tryoutObject = panel;

    ui->ShowTryout();
    EXPECT_TRUE(ui->IsTryoutOpen());
    // With a single candidate the offered gun is certain, so the next check can name it.
    EXPECT_EQ(panel->Candidates(), std::vector<int>{static_cast<int>(WeaponType::MachineGun)});
    EXPECT_EQ(panel->GunId(), static_cast<int>(WeaponType::MachineGun));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ui->CloseTryout();
    EXPECT_FALSE(ui->IsTryoutOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    a._isOpen = true;  // the player owns every weapon but the roller
    ui->ShowTryout();
    EXPECT_FALSE(ui->IsTryoutOpen());
    // An offer with no candidates must not leave the game paused behind a window that never
    // opened.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
