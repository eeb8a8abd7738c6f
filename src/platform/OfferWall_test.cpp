/*
 * Checks which milestone events OfferWall sends for given win ranks, whether the player is new,
 * already past the first milestone, or marked by an earlier run. Ranks are written straight into
 * PlayerWinRank and each TrySendEvent call stands for one won match. The names recorded by
 * Analitycs serve as the result.
 */
#include "platform/OfferWall.h"

#include <gtest/gtest.h>

#include "characters/PlayerWinRank.h"
#include "engine/scene/GameObject.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class OfferWallTest : public engine::testing::EngineTest {
protected:
    // A component started at win rank `rank`.
    OfferWall* Start(int rank) {
        auto* go = engine::GameObject::Create("Result");
        // Kept inactive until the rank and its pointer are set, so that start-up works out the
        // target index from the rank under test.
        go->SetActive(false);
        rankHolder = go->AddComponent<PlayerWinRank>();
        rankHolder->_winRank = rank;
        wall = go->AddComponent<OfferWall>();
        wall->_playerWinRank = rankHolder;
        go->SetActive(true);
        StepFrame();
        return wall;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& e : Analitycs::SentEvents()) names.push_back(e.name);
        return names;
    }
    PlayerWinRank* rankHolder = nullptr;
    OfferWall* wall = nullptr;
};

TEST_F(OfferWallTest, ANewPlayerGetsOneMilestoneAWinAndIsMarked) {
    Start(1);
    EXPECT_EQ(wall->_targetIndex, 0);
    wall->TrySendEvent();  // rank 1: nothing yet
    EXPECT_TRUE(Sent().empty());
    rankHolder->_winRank = 40;  // past two milestones: one now, the next on the next win
    wall->TrySendEvent();
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt("IsOfferwallUser", 0), 1);
    wall->TrySendEvent();
    wall->TrySendEvent();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"achieved_level_15", "achieved_level_25", "achieved_level_35"}));
    EXPECT_TRUE(logs().Contains("Send Event (achieved_level_15)"));
    rankHolder->_winRank = 999;
    // Three milestones are already sent, so ten of these calls send the rest and the other ten
    // stop at the end of the list.
    for (int i = 0; i < 20; ++i) wall->TrySendEvent();
    EXPECT_EQ(wall->_targetIndex, 13);
    EXPECT_EQ(Sent().size(), 13u);
}

TEST_F(OfferWallTest, APlayerPastTheFirstMilestoneIsOldUnlessMarked) {
    // Rank 15 is not below 15 but is below 25, so the target index starts at 1.
    Start(15);
    EXPECT_EQ(wall->_targetIndex, 1);
    // Rank 30 passes the milestone of 25, so the old-user check alone keeps the event back.
    rankHolder->_winRank = 30;
    wall->TrySendEvent();
    EXPECT_TRUE(Sent().empty());

    engine::Engine::Reset();
    Saves::PlayerPrefsExtension::SetInt("IsOfferwallUser", 1);
    Start(20);
    wall->TrySendEvent();
    EXPECT_TRUE(Sent().empty());
    rankHolder->_winRank = 25;
    wall->TrySendEvent();
    EXPECT_EQ(Sent(), std::vector<std::string>{"achieved_level_25"});
}

}  // namespace
}  // namespace Tolvern
