// The shop's focus glide and its locks, the slot lists' jump, and the info pop-up's fade.
#include "economy/shop/ShopEffects.h"

#include <gtest/gtest.h>

#include "economy/shop/MainShop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::RectTransform;

class ShopEffectsTest : public engine::testing::EngineTest {
protected:
    // Children get their sibling index from the order of the calls, which the jump test relies on.
    static RectTransform* Rect(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<RectTransform>();
    }
};

TEST_F(ShopEffectsTest, TheGlideCentresTheCardAndASecondGemFocusWithinHalfASecondIsIgnored) {
    GameObject* go = GameObject::Create("Focus");
    // Kept inactive until wired, so that Awake finds the scroll rect and saves its rate of 0.2.
    // Otherwise the default 0.135 would be restored at the end.
    go->SetActive(false);
    auto* focus = go->AddComponent<ScrollRectFocus>();
    focus->_referenceWidth = 1920;
    RectTransform* content = Rect("Content");
    content->anchoredPosition = {-900, 10};
    auto* scroll = GameObject::Create("Scroll")->AddComponent<engine::ScrollRect>();
    scroll->decelerationRate = 0.2f;
    focus->_scrollRect = scroll;
    focus->_content = content;
    RectTransform* gemsCard = Rect("Gems", content->gameObject());
    gemsCard->anchoredPosition = {1500, 0};
    focus->_gemsPanelFocus = gemsCard;
    GameObject* shineObject = GameObject::Create("Shine");
    auto* shine = shineObject->AddComponent<SimpleShineAnimation>();
    focus->_gemsSimpleShineAnimation.push_back(shine);
    go->SetActive(true);
    int finished = 0;
    focus->OnFocusFinishAction = [&] { ++finished; };

    focus->SetPaddingOnGems();
    EXPECT_EQ(scroll->decelerationRate, 0);
    EXPECT_EQ(shine->PlayCount(), 1);
    StepFrames(6);
    focus->SetPaddingOnGems();  // within 0.5 s: ignored
    EXPECT_EQ(shine->PlayCount(), 1);
    // At 60 frames a second this makes 18 frames, or 0.3 s: past the 0.2 s glide but still inside
    // the 0.5 s lock.
    StepFrames(12);
    EXPECT_FALSE(focus->IsMoving());
    // Half the reference width minus the card's x gives -540; y keeps its 10.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 960 - 1500);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 10);
    EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
    EXPECT_EQ(finished, 1);
    StepFrames(20);  // the lock is gone after 0.5 s
    focus->SetPaddingOnGems();
    EXPECT_EQ(shine->PlayCount(), 2);
}

TEST_F(ShopEffectsTest, TheSlotListJumpsToTheItemsGroupAndRow) {
    RectTransform* fields = Rect("Fields");
    // Nonzero x and z show that the jump changes y alone.
    fields->transform()->SetLocalPosition({7, 0, 3});
    const float heights[3] = {300, 420, 500};
    RectTransform* groups[3];
    for (int i = 0; i < 3; ++i) {
        groups[i] = Rect("Group", fields->gameObject());
        groups[i]->sizeDelta.y = heights[i];
    }
    RectTransform* grid = Rect("Grid", groups[2]->gameObject());
    RectTransform* item = nullptr;
    // The variable ends on the last of eight items, index 7, which is row 2 with three per row.
    for (int i = 0; i < 8; ++i) item = Rect("Item", grid->gameObject());
    auto* focus = GameObject::Create("Jump")->AddComponent<ImmediatePanelFocus>();
    focus->_itemsInRow = 3;
    focus->Focus(fields, item);
    // Only the groups before the item's own count, 300 + 420, so the 500 is left out and y is
    // 1197.
    EXPECT_EQ(fields->transform()->localPosition(), engine::Vector3(7, 45 + 720 + 2 * 216, 3));
    // With no row length the item counts as being in row 0, leaving the padding and the groups.
    focus->_itemsInRow = 0;
    focus->Focus(fields, item);
    EXPECT_EQ(fields->transform()->localPosition().y, 45 + 720);
}

TEST_F(ShopEffectsTest, TheInfoPopUpFadesOutAfterAboutFiveSecondsAndACardTapClosesIt) {
    GameObject* go = GameObject::Create("Info");
    // Awake adds the card button's listener, so the button must be assigned before activation or
    // the tap at the end would do nothing.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    auto* info = go->AddComponent<InfoButton>();
    GameObject* popUpObject = GameObject::Create("PopUp");
    popUpObject->AddComponent<RectTransform>();
    auto* popUp = popUpObject->AddComponent<GoldenPanelInfo>();
    popUp->_imageToAlphaChange = popUpObject->AddComponent<engine::Image>();
    info->_goldenPanelInfo = popUp;
    info->_cardButton = GameObject::Create("Card")->AddComponent<engine::Button>();
    go->SetActive(true);

    info->OnClickWithTimer();
    EXPECT_TRUE(popUpObject->activeSelf());
    // After 4 s the timer is about 1 - 4 * 0.2 = 0.2, an opacity near 0.66. Two more seconds pass
    // the 5 s end.
    StepFrames(60 * 4);
    EXPECT_TRUE(popUpObject->activeSelf());
    EXPECT_LT(popUp->_imageToAlphaChange->color.a, 1.0f);  // fading over the last 1.5 s
    StepFrames(60 * 2);
    EXPECT_FALSE(popUpObject->activeSelf());

    // A second timed click works only because the finished fade left the timer at 0.
    info->OnClickWithTimer();
    // The timer is still near 0.97 after ten frames, so it is the tap that closes the pop-up and
    // not the fade.
    StepFrames(10);
    info->_cardButton->onClick.Invoke();
    EXPECT_FALSE(popUpObject->activeSelf());
    EXPECT_EQ(info->_timer, 0);
}

}  // namespace
}  // namespace Tolvern
