// The menu's animation runner and the inventory's kit pieces, through the real main scene.
#include "scenes/InventoryScreen.h"

#include "core/MainMenuController.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SkinCatalogue.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class MenuKitTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        menu = engine::FindObjectOfType<MainMenuController>();
        ASSERT_NE(menu, nullptr);
    }
    static engine::RectTransform* RectAt(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    }
    MainMenuController* menu = nullptr;
};

TEST_F(MenuKitTest, OpeningTheInventorySlidesItsPanelsHomeAndLaysTheSkinSlotsOut) {
    engine::RectTransform* list = RectAt("MainMenu/ShopCanvas/SkinList");
    engine::RectTransform* cards = RectAt("MainMenu/ShopCanvas/InventoryCards");
    ASSERT_TRUE(list && cards);
    const engine::Vector2 listHome = list->anchoredPosition, cardsHome = cards->anchoredPosition;

    menu->OpenShop();
    // At the offset at once, past home mid-way (the back-out overshoot), home after a quarter second.
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, listHome.y - Scenes::kSkinListSlide);
    EXPECT_FLOAT_EQ(cards->anchoredPosition.x, cardsHome.x - Scenes::kCardsSlide);
    StepFrames(9);  // 0.15 s
    EXPECT_GT(list->anchoredPosition.y, listHome.y);
    EXPECT_GT(cards->anchoredPosition.x, cardsHome.x);
    StepFrames(9);
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, listHome.y);
    EXPECT_FLOAT_EQ(cards->anchoredPosition.x, cardsHome.x);

    // Column mode, four slots a row: the sixth head skin sits in the second row's second cell.
    const auto& heads = Scenes::SkinCatalogue::HeadRows();
    ASSERT_GE(heads.size(), 6u);
    engine::Transform* slots = engine::GameObject::Find("MainMenu/ShopCanvas/SkinList/HeadGroup/Slots")->transform();
    ASSERT_EQ(slots->childCount(), static_cast<int>(heads.size()));
    auto* sixth = slots->GetChild(5)->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(sixth->anchoredPosition.x, Scenes::kSkinGridOffsetX + Scenes::kSkinSlotWidth + Scenes::kSkinSlotSpace);
    EXPECT_FLOAT_EQ(sixth->anchoredPosition.y, Scenes::kSkinGridOffsetY - Scenes::kSkinSlotHeight - Scenes::kSkinSlotSpace);
    const int rows = (static_cast<int>(heads.size()) + Scenes::kSkinGridColumns - 1) / Scenes::kSkinGridColumns;
    EXPECT_FLOAT_EQ(slots->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y,
                    rows * (Scenes::kSkinSlotHeight + Scenes::kSkinSlotSpace));
}

TEST_F(MenuKitTest, TheCoinLabelFlashesRedOnTheMenusRunnerAndReturnsToItsColour) {
    ASSERT_NE(MoneyWalletAnimation::Instance, nullptr);
    auto* label = engine::GameObject::Find("MainMenu/MoneyPanel/Coins")->GetComponent<engine::Text>();
    const engine::Color start = label->color;
    MoneyWalletAnimation::Instance->OnNotEnoughtGems();
    StepFrames(5);  // a third of a second per run: near the flash's peak
    EXPECT_FLOAT_EQ(label->color.r, 1);
    EXPECT_LT(label->color.g, 0.2f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(label->color.g, start.g);
    EXPECT_FLOAT_EQ(label->color.b, start.b);
}

}  // namespace
}  // namespace Tolvern
