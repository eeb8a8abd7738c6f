/*
 * Runs the save loader in a small scene built in code and checks what it leaves in the level
 * controller, the loading screen, the log and the saved statistics. Any record a test needs is
 * written before Build, because the loader reads it as soon as the scene is created. Frames are
 * then stepped by hand: the first takes Init up to its wait, the second lets it decide on the
 * tutorial.
 */
#include "core/AllSavesInit.h"

#include "core/Game.h"
#include "core/GameController.h"
#include "core/MainMenu.h"
#include "core/Startup/LoadingScreen.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "match/GameModeLoader.h"
#include "match/TutorialGameMode.h"
#include "match/LevelController.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/GameModeField.h"

namespace Tolvern {
namespace {

using Saves::Save;

class AllSavesInitTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    // A main scene of the parts the saves touch; `loadTutorial` as the scene sets it.
    AllSavesInit* Build(bool loadTutorial, bool withTutorialStarter = true) {
        // Filled inside the scene callback through the reference capture and returned once the
        // scene is loaded.
        AllSavesInit* saves = nullptr;
        LoadScene([&](engine::Scene) {
            auto* root = engine::GameObject::Create("Bootstrap");
            auto* menu = root->AddComponent<MainMenu>();
            // SaveGamePlayerStats reads the mode table through the menu's ModeField; without it
            // the saved table would be empty.
            menu->ModeField = root->AddComponent<GameModeField>();
            auto* screen = engine::GameObject::Create("LoadingScreen");
            screen->AddComponent<LoadingScreen>()->_prprogressBar = screen->AddComponent<engine::Text>();
            auto* modes = engine::GameObject::Create("GameModes");
            auto* loader = modes->AddComponent<GameModeLoader>();
            // Left out, the loader's list stays empty and EnableMode(0) has no entry to start,
            // which the failing-step test relies on.
            if (withTutorialStarter) {
                auto* tutorial = engine::GameObject::Create("TutorialGameMode");
                tutorial->AddComponent<TutorialGameMode>();
                // Find does not return inactive objects, so finding this one later proves that its
                // mode was started.
                tutorial->SetActive(false);
                loader->_gameModesStarters.push_back(tutorial);
            }
            auto* controllers = engine::GameObject::Create("Controllers");
            level = controllers->AddComponent<LevelController>();
            saves = controllers->AddComponent<AllSavesInit>();
            saves->_loadTutorial = loadTutorial;
            saves->_levelController = level;
            // Attached while the scene is being built, because the event is raised from Awake and
            // a later listener would miss it.
            saves->_savesLoaded.AddListener([this] { ++savesLoaded; });
        });
        // Hidden here, so a screen seen after the next frame was shown by Init.
        LoadingScreen::Hide();  // as the loader leaves it
        return saves;
    }
    void SaveStats(int level, bool tutorialDone) {
        Saves::PlayerStatsData s;
        s.Level = level;
        s.IsTutorialDone = tutorialDone;
        s.LevelCount = 7;
        Save::Stats.Save(s);
    }
    LevelController* level = nullptr;
    int savesLoaded = 0;
};

// The tutorial decision, one frame after the scene starts, by the scene's switch and the saves.
TEST_F(AllSavesInitTest, TutorialDecisionFollowsTheSwitchAndTheSavedStatistics) {
    // In the third row, for example, Awake loads level 5, then Init, with the switch off, sets
    // level 1 and marks the tutorial done. The log still ends in True, since that value only says
    // a record exists.
    const struct {
        const char* what;
        bool loadTutorial;
        int savedLevel;  // -1: no saved statistics
        bool savedTutorialDone;
        int level;
        bool tutorialDone, tutorialStarted, screenShown;
        const char* log;
    } cases[] = {
        {"first run with the tutorial", true, -1, false, 0, false, true, true, "加载引导:True;已完成状态:False"},
        {"no tutorial, fresh saves", false, -1, false, 1, true, false, false, "加载引导:False;已完成状态:False"},
        {"no tutorial, saved level 5", false, 5, false, 1, true, false, false, "加载引导:False;已完成状态:True"},
        {"tutorial, saved and not done", true, 5, false, 0, false, false, false, "加载引导:True;已完成状态:True"},
        {"tutorial, saved and done", true, 5, true, 5, true, false, false, "加载引导:True;已完成状态:True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Engine state and saves would carry over from the case before, so both are wiped first;
        // the record is written after the wipe and before Build.
        engine::Engine::Reset();
        // Set again because SetUp ran before this reset.
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::PlayerPrefs::DeleteAll();
        if (c.savedLevel >= 0) SaveStats(c.savedLevel, c.savedTutorialDone);
        Build(c.loadTutorial);
        StepFrame();  // Start: Init runs to its one-frame wait
        // Checked between the two frames: Init shows the screen before its wait but enables the
        // mode after it.
        EXPECT_EQ(LoadingScreen::IsShown(), c.screenShown);
        auto* tutorial = engine::GameObject::Find("TutorialGameMode");
        EXPECT_EQ(tutorial, nullptr);  // not yet
        StepFrame();
        EXPECT_EQ(level->LevelNumber(), c.level);
        EXPECT_EQ(level->IsTutorialDone(), c.tutorialDone);
        EXPECT_EQ(engine::GameObject::Find("TutorialGameMode") != nullptr, c.tutorialStarted);
        EXPECT_TRUE(logs().Contains(c.log)) << logs().All();
        EXPECT_EQ(savesLoaded, 1);
        // The counter belongs to the fixture and outlives the case, so it is cleared for the next
        // count of one.
        savesLoaded = 0;
    }
}

TEST_F(AllSavesInitTest, ReturnToTheMenuSavesTheStatisticsWithTheModeTable) {
    Build(false);
    // Both frames are needed: the first subscribes the save to the menu event, the second sets
    // level 1 and the finished tutorial expected below.
    StepFrames(2);
    // Changes the menu's own table, which the save has to read afresh; the table loaded at the
    // start lacks this entry.
    MainMenu::Instance()->ModeField->GameModes()[GameMode::RoyalBattle] = true;
    Game::PlayedLevelsCounter = 3;
    // Raises the event that Init subscribed to, so the record is written without a direct call to
    // the save method.
    GameController::GoToMaintMenu();
    ASSERT_TRUE(Save::Stats.IsSaveExist());
    Saves::PlayerStatsData saved = Save::Stats.Load();
    EXPECT_EQ(saved.LevelCount, 3);
    EXPECT_EQ(saved.Level, 1);
    EXPECT_TRUE(saved.IsTutorialDone);
    EXPECT_TRUE(saved.GameModes[GameMode::RoyalBattle]);
    EXPECT_TRUE(logs().Contains("SaveGamePlayerStats"));
}

// A step that fails no longer ends the start: it is logged, its defaults apply, the later steps
// run and the saves-loaded event still comes.
TEST_F(AllSavesInitTest, AFailingStepIsLoggedAndTheRestStillRuns) {
    // No record exists and the switch is on, so Init gets as far as EnableMode(0), which throws on
    // the empty list.
    Build(true, false);  // the tutorial is asked for, but the scene has no tutorial starter
    StepFrames(2);
    EXPECT_EQ(savesLoaded, 1);
    // Only the beginning of the exception text is compared, so the rest of its message may change.
    EXPECT_TRUE(logs().Contains("AllSavesInit: choosing the tutorial failed, its defaults apply (IndexOutOfRangeException"));
    // This line is logged before EnableMode is called, so it is there in spite of the failure.
    EXPECT_TRUE(logs().Contains("加载引导:True;已完成状态:False"));
}

}  // namespace
}  // namespace Tolvern
