// Motion as the player sees it on the main scene: each case moves, scales or turns something
// through its Transform, and the drawn rectangle (or the camera's pose) follows from its start
// to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/Combo.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/hud/SkullAppear.h"

namespace Tolvern {
namespace {

engine::RectTransform* RectOf(engine::GameObject* go) { return go ? go->GetComponent<engine::RectTransform>() : nullptr; }

float Distance(engine::Vector2 a, engine::Vector2 b) { return (a - b).magnitude(); }

class ScreenMotionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
};

// A currency flight: its icon is drawn at the source first, away from both ends on the way,
// and at the wallet when it lands.
TEST_F(ScreenMotionTest, ACurrencyFlightIsDrawnFromItsSourceToTheWallet) {
    auto* pool = engine::FindObjectOfType<ParticlePool>(true);
    engine::GameObject* from = engine::GameObject::Find("MainMenu/Canvas/SettingsButton");
    engine::GameObject* to = engine::GameObject::Find("MainMenu/MoneyPanel/Coins");
    ASSERT_TRUE(pool && from && to);
    const engine::Sprite coin("coin");
    BezierFly* fly = pool->GetFromPool();
    ASSERT_NE(fly, nullptr);
    bool landed = false;
    fly->StartAnimation(from, to, &coin, [&](engine::GameObject*) { landed = true; });
    ASSERT_GT(fly->transform()->childCount(), 0);
    engine::RectTransform* icon = RectOf(fly->transform()->GetChild(0)->gameObject());
    ASSERT_NE(icon, nullptr);
    const engine::Vector2 start = RectOf(from)->DrawnScreenCentre();
    const engine::Vector2 end = RectOf(to)->DrawnScreenCentre();
    ASSERT_GT(Distance(start, end), 100);
    EXPECT_LT(Distance(icon->DrawnScreenCentre(), start), 2);
    float furthestFromEnds = 0, widest = 0;
    for (int i = 0; i < 600 && !landed; ++i) {
        StepFrame();
        const engine::Vector2 at = icon->DrawnScreenCentre();
        furthestFromEnds = std::max(furthestFromEnds, std::min(Distance(at, start), Distance(at, end)));
        widest = std::max(widest, icon->DrawnScreenRect().width);
    }
    ASSERT_TRUE(landed);
    EXPECT_GT(furthestFromEnds, 50) << "the icon is drawn on its way";
    EXPECT_GT(widest, 0) << "it grows from nothing on its way";
    EXPECT_LT(Distance(icon->DrawnScreenCentre(), end), 2);
}

// The combo's skulls: each shown slot is drawn at its own place of the row's pattern (none
// stacked on another), landing from three times its end size.
TEST_F(ScreenMotionTest, TheComboSkullsAppearEachAtItsOwnPlace) {
    auto* combo = engine::FindObjectOfType<Combo>(true);
    ASSERT_TRUE(combo && combo->_skullAppear);
    SkullAppear* skulls = combo->_skullAppear;
    skulls->gameObject()->SetActive(true);
    combo->gameObject()->SetActive(true);
    skulls->Show(1);  // three skulls
    ASSERT_EQ(skulls->ActiveSkulls(), 3);
    for (int i = 0; i < 3; ++i) skulls->Step(0);
    std::vector<engine::RectTransform*> shown;
    for (engine::Transform* slot : skulls->_rectTransforms)
        if (slot->gameObject()->activeInHierarchy()) shown.push_back(RectOf(slot->gameObject()));
    ASSERT_EQ(shown.size(), 3u);
    const float before = shown[0]->DrawnScreenRect().width;
    for (int i = 0; i < 120; ++i) skulls->Step(1.0f / 60);
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_GT(Distance(shown[a]->DrawnScreenCentre(), shown[b]->DrawnScreenCentre()), 20)
                << "skulls " << a << " and " << b << " are drawn on one spot";
    EXPECT_LT(shown[0]->DrawnScreenRect().width, before) << "it lands from three times its size";
}


// The coin and gem labels are drawn side by side along the top of the menu, apart.
TEST_F(ScreenMotionTest, TheCoinAndGemLabelsAreDrawnSideBySide) {
    engine::RectTransform* coins = RectOf(engine::GameObject::Find("MainMenu/MoneyPanel/Coins"));
    engine::RectTransform* gems = RectOf(engine::GameObject::Find("MainMenu/MoneyPanel/Gems"));
    ASSERT_TRUE(coins && gems);
    const engine::Rect c = coins->DrawnScreenRect(), g = gems->DrawnScreenRect();
    EXPECT_GT(c.width, 0);
    EXPECT_GE(g.xMin(), c.xMax()) << "the gems label is drawn over the coins label";
    EXPECT_NEAR(g.center().y, c.center().y, 1e-3f);
    EXPECT_GT(c.center().y, engine::Screen::height * 0.8f);
}


// The box reveal: its three cards are drawn flying in to three places side by side, where they
// hover.
TEST_F(ScreenMotionTest, TheRevealsCardsAreDrawnFlyingToTheirPlaces) {
    ASSERT_NE(BoxContainer::Instance, nullptr);
    BoxContainer::Instance->OpenBoxByIndex(0, false, false);
    auto* shooter = engine::FindObjectOfType<CardShooter>();
    ASSERT_NE(shooter, nullptr);
    std::vector<std::vector<engine::Vector2>> path(3);
    for (int i = 0; i < 240 && !shooter->isCardActivate(); ++i) {
        StepFrame();
        const std::vector<Card*> cards = shooter->shownCards();
        for (size_t k = 0; k < cards.size() && k < 3; ++k)
            if (cards[k]->gameObject()->activeInHierarchy())
                path[k].push_back(RectOf(cards[k]->gameObject())->DrawnScreenCentre());
    }
    ASSERT_TRUE(shooter->isCardActivate());
    const std::vector<Card*> cards = shooter->shownCards();
    ASSERT_EQ(cards.size(), 3u);
    std::vector<engine::Vector2> end;
    for (Card* c : cards) end.push_back(RectOf(c->gameObject())->DrawnScreenCentre());
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_FALSE(path[k].empty());
        float furthest = 0;
        for (engine::Vector2 p : path[k]) furthest = std::max(furthest, Distance(p, end[k]));
        EXPECT_GT(furthest, 200) << "card " << k << " is drawn flying in";
    }
    EXPECT_LT(end[0].x + 100, end[1].x);
    EXPECT_LT(end[1].x + 100, end[2].x);
    StepFrames(30);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_LT(Distance(RectOf(cards[k]->gameObject())->DrawnScreenCentre(), end[k]), 50) << "card " << k << " hovers";
}

}  // namespace
}  // namespace Tolvern
