#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "economy/LootboxDispenser.h"
#include "economy/slots/LootboxSlotsController.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "match/LevelController.h"
#include "platform/ITolvernAD.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/NameField.h"
#include "ui/WinController.h"
#include "ui/WinField.h"

namespace Tolvern {
namespace {

// Records what the screen asks of the advertisement service.
class RecordingAd : public ITolvernAD {
public:
    bool rewardReady = false;
    bool interstitialReady = true;
    std::vector<std::string> interstitials;
    bool IsRewardReady() override { return rewardReady; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowRewardedAd(const std::string&, std::function<void(bool)>) override {}
    void ShowInterstitial(const std::string& placement, std::function<void()>) override {
        interstitials.push_back(placement);
    }
};

class MainSceneResultOffers : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    void TearDown() override {
        Game::Ad = nullptr;
        EngineTest::TearDown();
    }
    // The main scene for a player past (or still in) the tutorials.
    void Load(bool tutorialDone) {
        Saves::PlayerStatsData stats;
        stats.IsTutorialDone = tutorialDone;
        Saves::Save::Stats.Save(stats);
        Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, tutorialDone ? 1 : 0);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        result = engine::FindObjectOfType<WinController>(true);
        ASSERT_NE(result, nullptr);
        field = result->_winField;
        ASSERT_NE(field, nullptr);
        dispenser = engine::FindObjectOfType<LootboxDispenser>(true);
        ASSERT_NE(dispenser, nullptr);
        engine::FindObjectOfType<NameField>(true)->NameHasChanged();
    }
    void Next() { field->_nextButton->onClick.Invoke(); }

    WinController* result = nullptr;
    WinField* field = nullptr;
    LootboxDispenser* dispenser = nullptr;
};

// A box that finds every slot full holds the next button back until the player gives the box
// up or opens it at once; a box with a free slot leaves the button as it is.
TEST_F(MainSceneResultOffers, TheNextButtonWaitsForTheChoiceOfABoxWithNoFreeSlot) {
    ASSERT_NO_FATAL_FAILURE(Load(true));
    for (int win = 0; win < 3; ++win) {
        result->ShowWinField({}, 1);
        StepFrame();
        EXPECT_TRUE(field->IsNextButtonShown()) << "box " << win << " has a free slot";
        Next();
    }
    ASSERT_FALSE(dispenser->HasEmptySlot());

    result->ShowWinField({}, 1);
    StepFrame();
    EXPECT_FALSE(field->IsNextButtonShown());
    dispenser->_looseItButton->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(field->IsNextButtonShown());
    Next();

    // Opened at once after the advertisement: the dispenser's callback brings the button back.
    result->ShowWinField({}, 1);
    StepFrame();
    ASSERT_FALSE(field->IsNextButtonShown());
    dispenser->_onOpenedNow();
    EXPECT_TRUE(field->IsNextButtonShown());

    // A loss offers no box: the button stays.
    Next();
    EXPECT_FALSE(field->_nextButton->gameObject()->activeSelf()) << "the offer's close on leaving keeps it hidden";
    result->ShowLoseField({}, 1);
    StepFrame();
    EXPECT_TRUE(field->IsNextButtonShown());
}

// Leaving the result screen asks for the after-level interstitial once the tutorial match is
// done; in the tutorial, or with none ready, nothing is asked.
TEST_F(MainSceneResultOffers, LeavingTheScreenAsksForTheAfterLevelInterstitial) {
    struct Case {
        bool tutorialDone;
        bool ready;
        std::vector<std::string> asked;
    };
    const Case cases[] = {{true, true, {"after_level"}}, {true, false, {}}, {false, true, {}}};
    ASSERT_NO_FATAL_FAILURE(Load(true));
    auto* level = engine::FindObjectOfType<LevelController>(true);
    ASSERT_NE(level, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tutorial done ") + (c.tutorialDone ? "yes" : "no") + ", ready " +
                     (c.ready ? "yes" : "no"));
        level->SetTutorialDone(c.tutorialDone);
        RecordingAd ad;
        ad.interstitialReady = c.ready;
        Game::Ad = &ad;
        result->ShowLoseField({}, 1);
        StepFrame();
        EXPECT_TRUE(ad.interstitials.empty()) << "nothing while the screen shows";
        Next();
        EXPECT_EQ(ad.interstitials, c.asked);
        Game::Ad = nullptr;
    }
}

}  // namespace
}  // namespace Tolvern
