// The health panel: tokens against the need, the upgrade that pays tokens for a level, the
// health counting up to the new level's, and a refused click that changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharcterStatsManager.h"
#include "economy/MultiplyLootSO.h"
#include "economy/StuffItemSO.h"
#include "economy/inventory/HealthView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"

namespace Tolvern {
namespace {

using engine::GameObject;

engine::Text* Label(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Text>();
}

class HealthViewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<WaitCustom>();
        stats = menu->AddComponent<CharcterStatsManager>();
        stats->_defaultHealth = 100;
        token.name = "HealthTokenItem";
        loot._loot = &token;
        loot._needToOpenItem = 10;
        loot._isOpen = true;
    }
    HealthView* MakePanel() {
        GameObject* go = GameObject::Create("HealthPanel");
        go->SetActive(false);
        auto* view = go->AddComponent<HealthView>();
        view->_healthSO = &loot;
        view->_charcterStatsManager = stats;
        view->_level_T = Label(go, "Level");
        view->_healthValue_T = Label(go, "Health");
        view->_paint_T = Label(go, "Tokens");
        view->_upgradePaint_T = Label(go, "Price");
        view->_upgradePaint_T2 = Label(go, "PriceFlash");
        view->_upgradeArrow = Label(go, "Arrow")->gameObject()->GetComponent<engine::RectTransform>();
        view->_buttonShineImage = Label(go, "Shine")->gameObject()->GetComponent<engine::RectTransform>();
        GameObject* button = Label(go, "Button")->gameObject();
        view->_buttonUpgrade = button->AddComponent<engine::Button>();
        view->_buttonImage = button->AddComponent<engine::Image>();
        view->_closedSprite = std::make_shared<engine::Sprite>("closed");
        view->_upgradeSprite = std::make_shared<engine::Sprite>("upgrade");
        view->OnHeathUpgrade.Add([this] { ++upgrades; });
        view->OnHeathCanNotUpgrade.Add([this] { ++refusals; });
        go->SetActive(true);
        StepFrame();
        return view;
    }

    CharcterStatsManager* stats = nullptr;
    StuffItemSO token;
    HealthLootSO loot;
    int upgrades = 0, refusals = 0;
};

// Level 0 of a default 100: tokens granted elsewhere turn the button and its arrow on; the
// upgrade pays 10 tokens for a level, and the shown health counts up in steps that land on
// halves and round to the even neighbour (102, 104, ...) to exactly 150 after 25 fixed steps.
TEST_F(HealthViewTest, AnUpgradePaysTokensAndCountsTheHealthUp) {
    HealthView* view = MakePanel();
    EXPECT_EQ(view->_level_T->text(), "LVL 1");
    EXPECT_EQ(view->_healthValue_T->text(), "100");
    EXPECT_EQ(view->_paint_T->text(), "0/10");
    EXPECT_FALSE(view->IsCanUpgrade());
    EXPECT_EQ(view->_buttonImage->sprite, view->_closedSprite);
    EXPECT_FALSE(view->_upgradeArrow->gameObject()->activeSelf());

    loot.AddCards(10);  // from a box: no click needed
    EXPECT_TRUE(view->IsCanUpgrade());
    EXPECT_EQ(view->_buttonImage->sprite, view->_upgradeSprite);
    EXPECT_TRUE(view->_upgradeArrow->gameObject()->activeSelf());
    EXPECT_EQ(view->_paint_T->text(), "10/10");

    view->OnUpgradeClick();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(loot.Level(), 1);
    EXPECT_EQ(loot.PlayerHaveCards(), 0);
    EXPECT_EQ(view->_level_T->text(), "LVL 2");
    EXPECT_EQ(view->TargetHpValue(), 150);
    EXPECT_FLOAT_EQ(view->HpAddSpeed(), 2.5f);
    EXPECT_FALSE(view->IsCanUpgrade());
    std::vector<std::string> shown;
    int steps = 0;
    for (; steps < 100 && view->IsTextProgressAnimation(); ++steps) {
        StepFrames(1, engine::Time::fixedDeltaTime());
        shown.push_back(view->_healthValue_T->text());
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{shown[0], shown[1], shown[2]}), (std::vector<std::string>{"102", "104", "106"}));
    EXPECT_EQ(shown.back(), "150");
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(view->CurrentHPValue(), 150);
}

// Level 4 needs 10 tokens; level 5 needs 20: the price labels follow. A click without enough
// tokens flashes the price, changes nothing and says so.
TEST_F(HealthViewTest, PricesFollowTheNeedAndARefusedClickChangesNothing) {
    token.Level = 4;
    loot._playerHaveCards = 10;
    HealthView* view = MakePanel();
    EXPECT_EQ(view->_upgradePaint_T->text(), "<sprite=\"character ticket\" index=0>10");
    view->OnUpgradeClick();
    EXPECT_EQ(loot.Level(), 5);
    EXPECT_EQ(view->_upgradePaint_T->text(), "<sprite=\"character ticket\" index=0>20");
    EXPECT_EQ(view->_upgradePaint_T2->text(), "<sprite=\"character ticket\" index=0>20");
    EXPECT_EQ(view->_paint_T->text(), "0/20");

    const std::string price = view->_upgradePaint_T->text();
    view->OnUpgradeClick();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(loot.Level(), 5);
    EXPECT_EQ(loot.PlayerHaveCards(), 0);
    EXPECT_EQ(view->_upgradePaint_T->text(), price);

    // Tokens taken away behind the panel's back: its upgrade state lags, the loot refuses, and
    // the click is reported refused rather than as an upgrade.
    loot.AddCards(20);
    ASSERT_TRUE(view->IsCanUpgrade());
    loot._playerHaveCards = 5;
    view->OnUpgradeClick();
    EXPECT_EQ(loot.Level(), 5);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(refusals, 2);
}

}  // namespace
}  // namespace Tolvern
