/*
 * Checks a mask's point test and a text fitter on one small canvas. The mask is asked directly,
 * while the fitter's result is read after StepFrame, because the fit is applied in the late
 * update.
 */
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class MaskTest : public testing::EngineTest {};

// A text's rectangle grows with its lines in the layout phase; a mask clips to its own rectangle.
TEST_F(MaskTest, FitterFollowsTheTextAndTheMaskClipsToItsRectangle) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = {800, 600};
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View");
    view->transform()->SetParent(canvas->transform(), false);
    view->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    auto* mask = view->AddComponent<Mask>();
    EXPECT_TRUE(mask->showMaskGraphic);
    // The 200 × 100 view is centred on the canvas origin, so it reaches 100 to each side and 50 up
    // and down; the points lie just within and just beyond that.
    EXPECT_TRUE(mask->Contains({0, 0}));
    EXPECT_TRUE(mask->Contains({99, -49}));
    EXPECT_FALSE(mask->Contains({101, 0}));
    EXPECT_FALSE(mask->Contains({0, 60}));

    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(view->transform(), false);
    auto* rect = label->AddComponent<RectTransform>();
    rect->sizeDelta = {150, 10};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 13;
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    text->SetText("one\ntwo\nthree");
    StepFrame();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, text->preferredHeight());
    // Three lines must be taller than two at the bare font size, 26, which the starting height of
    // 10 would fail.
    EXPECT_GT(rect->sizeDelta.y, 13 * 2);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 150);  // the unconstrained axis stays
    // With fewer lines the height must follow the text down again.
    text->SetText("one");
    StepFrame();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, text->preferredHeight());
}

}  // namespace
}  // namespace engine
