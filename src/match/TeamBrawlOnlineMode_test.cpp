/*
 * Drives the shell through one cycle of enable, connect and disable, then checks the order of the
 * steps and the end state of the screens. The transport double, the event listeners and the menu
 * hook write into one shared list, so their relative order can be compared as a whole.
 */
#include "match/TeamBrawlOnlineMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/SetUpPlayerTower.h"
#include "online/IDisconnect.h"
#include "online/SendPlayerInfo.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/CameraFollow.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/WarningArrow.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// Records the closing of the connection in the test's list, which it holds by reference and so
// must not outlive.
class Transport : public Online::IDisconnect {
public:
    explicit Transport(std::vector<std::string>& steps) : steps_(steps) {}
    void Disconnect() override { steps_.push_back("disconnect"); }

private:
    std::vector<std::string>& steps_;
};

class TeamBrawlOnlineModeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Online");
        // Kept inactive while the components are added and wired, so OnEnable waits until the test
        // switches the object on with the listeners in place.
        go->SetActive(false);
        shell = go->AddComponent<TeamBrawlOnlineMode>();
        shell->_playerInfo = go->AddComponent<Online::SendPlayerInfo>();
        shell->_connection = &transport;
        shell->_cameraFollow = go->AddComponent<CameraFollow>();
        shell->_prepareController = go->AddComponent<PrepareController>();
        shell->_levelLoader = go->AddComponent<LevelController>();
        shell->_uIController = go->AddComponent<UIController>();
        shell->_levelTimer = go->AddComponent<LevelTimer>();
        shell->_setUpPlayerTower = go->AddComponent<SetUpPlayerTower>();
        shell->_setUpPlayerTower->_warningArrow = go->AddComponent<WarningArrow>();
        // The shell deactivates the settings' whole game object; on an object of their own, the
        // activeSelf check cannot be met by the test switching off go.
        shell->_levelSettings = GameObject::Create("LevelSettings")->AddComponent<LevelSettings>();
        shell->_onStarted.AddListener([this] { steps.push_back("started"); });
        shell->_onEnded.AddListener([this] { steps.push_back("ended"); });
        GameController::OnGoToMaintMenu.Add([this] { steps.push_back("menu"); });
    }
    std::vector<std::string> steps;
    // Holds a reference to steps, so steps is declared first and destroyed last.
    Transport transport{steps};
    GameObject* go = nullptr;
    TeamBrawlOnlineMode* shell = nullptr;
};

// The shell announces its start, sends the player's info on connection, and when switched off
// closes the transport first, switches the match's screens off, then goes back to the menu;
// with no level loaded there is nothing to unload and nothing fails.
TEST_F(TeamBrawlOnlineModeTest, StartConnectAndSwitchOffInOrder) {
    go->SetActive(true);
    shell->OnConnect();
    EXPECT_TRUE(logs().Contains("Send_PlayerInfo"));
    // What the shell has to switch off is switched on first, so the checks below cannot pass on
    // default values.
    shell->_uIController->ShowProgressBar(4, 60);
    shell->_levelTimer->SetDuration(60);
    shell->_levelTimer->StartTimer();
    shell->_levelSettings->EnableIcon(true);
    shell->_prepareController->Enable(true);
    shell->_cameraFollow->EnableFollow();
    shell->_setUpPlayerTower->_warningArrow->EnableWarnimg({1, 0, 1});
    engine::Input::multiTouchEnabled(true);

    go->SetActive(false);
    // Comparing the whole list makes a missing, repeated or extra step fail as well as a wrong
    // order.
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "disconnect", "ended", "menu"}));
    EXPECT_FALSE(shell->_uIController->IsProgressBarShown());
    EXPECT_FALSE(shell->_levelTimer->IsCounting());
    EXPECT_FALSE(shell->_levelSettings->IsIconShown() || shell->_levelSettings->gameObject()->activeSelf());
    EXPECT_FALSE(shell->_prepareController->IsEnabled());
    EXPECT_FALSE(shell->_cameraFollow->IsFollow());
    EXPECT_FALSE(shell->_setUpPlayerTower->_warningArrow->IsShown());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    // A few frames run after the switch-off, so an exception logged by something left running
    // would also be caught.
    StepFrames(3);
    EXPECT_TRUE(logs().OfType(engine::LogType::Exception).empty());
}

}  // namespace
