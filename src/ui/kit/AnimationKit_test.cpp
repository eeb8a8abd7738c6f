#include <gtest/gtest.h>

#include <cmath>

#include "economy/GunSO.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/kit/ButtonAnimator.h"
#include "ui/kit/Progressbar.h"
#include "ui/kit/UIHideAnimation.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class AnimationKit : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner = GameObject::Create("Runner")->AddComponent<WaitCustom>();
    }
    static engine::RectTransform* Rect(const char* name, engine::Vector2 size = {100, 20}) {
        auto* r = GameObject::Create(name)->AddComponent<engine::RectTransform>();
        r->sizeDelta = size;
        return r;
    }
    WaitCustom* runner = nullptr;
};

TEST_F(AnimationKit, KindsPoseByTheirFormulas) {
    // The colour flash: nothing early, full at about a quarter, back to the start from 0.7.
    EXPECT_FLOAT_EQ(ColorFlash(0.02f), 0);
    EXPECT_NEAR(ColorFlash(0.274f), 1, 1e-3f);
    EXPECT_FLOAT_EQ(ColorFlash(0.9f), 0);
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    image->color = engine::Color(0, 0, 0, 1);
    ImageColorChange flash(image);
    flash.SetFinalColor(engine::Color(1, 0, 0, 1))->Evaluate(0.274f);
    EXPECT_NEAR(image->color.r, 1, 1e-3f);
    flash.Evaluate(1);
    EXPECT_FLOAT_EQ(image->color.r, 0);

    // The card pops past 1 and settles; its shine shows only in the first half.
    auto* card = Rect("Card");
    auto* shine = GameObject::Create("Shine")->AddComponent<engine::Image>();
    CardShowing showing(card->transform(), shine);
    showing.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(shine->color.a, 1);
    showing.Evaluate(0.8f);
    EXPECT_GT(card->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(shine->color.a, 0);
    showing.Evaluate(1);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1);

    // The slide overshoots its target and clamps after 1; the fill clamps too.
    auto* panel = Rect("Panel");
    RectTransformAnimation slide(panel, {0, 100, 0}, {0, 0, 0});
    slide.Evaluate(0.6f);
    EXPECT_LT(panel->anchoredPosition.y, 0);
    slide.Evaluate(1.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0);
    auto* fill = Rect("Fill", {10, 8});
    ProgressFilling filling(fill);
    filling.SetValue(0, 200)->Evaluate(2);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 200);
    EXPECT_FLOAT_EQ(fill->sizeDelta.y, 8);

    // The jump keeps on oscillating when looped: below rest on odd half-periods.
    auto* hop = Rect("Hop");
    hop->transform()->SetLocalPosition({3, 10, 0});
    JumpingImage jump(hop, {0.1f, 0.1f}, 5);
    jump.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(hop->transform()->localPosition().y, 15);
    EXPECT_FLOAT_EQ(hop->transform()->localPosition().x, 3);
    jump.Evaluate(1.5f);
    EXPECT_FLOAT_EQ(hop->transform()->localPosition().y, 5);

    // The upgrade pulse ends at rest; the shine horizontal-only moves x alone.
    auto* badge = Rect("Badge");
    CustomUpgradeAnimation pulse(badge->transform(), nullptr);
    pulse.SetAmplitude(0.2f, 1)->Evaluate(1);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1);
    // The switch knob: half-way with its squash, then exactly on its end marker.
    auto* knob = Rect("Knob");
    ButtonSliderAnimation slider(knob, {-40, 0, 0}, {40, 0, 0});
    slider.SetIsForwardMove(true)->Evaluate(0.5f);
    EXPECT_NEAR(knob->anchoredPosition.x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(knob->transform()->localScale().x, 0.85f);
    slider.Evaluate(1.02f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 40);
    EXPECT_FLOAT_EQ(knob->transform()->localScale().x, 1);
    slider.SetIsForwardMove(false)->Evaluate(0.25f);
    EXPECT_LT(knob->anchoredPosition.x, 40);
    EXPECT_GT(knob->anchoredPosition.x, 0);
    ShineAnimation sweep(badge->transform(), 50, true);
    sweep.Evaluate(0.75f);
    EXPECT_FLOAT_EQ(badge->transform()->localPosition().x, 25);
    EXPECT_FLOAT_EQ(badge->transform()->localPosition().y, 0);
}

TEST_F(AnimationKit, ButtonPopsInAndIsClickableOnlyAfterTheShow) {
    auto* rect = Rect("Button");
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    auto* animator = rect->gameObject()->AddComponent<ButtonAnimator>();
    ButtonAnimatorArr group;
    group._buttonAnimators = {animator};
    group.Hide();
    EXPECT_FALSE(button->interactable);
    StepFrames(15);
    EXPECT_FLOAT_EQ(rect->transform()->localScale().x, 0);
    group.Show();
    StepFrames(6);  // 0.1 s of 0.2: growing, not yet clickable
    EXPECT_GT(rect->transform()->localScale().x, 0.5f);
    EXPECT_FALSE(button->interactable);
    StepFrames(8);
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(rect->transform()->localScale().x, 1);
    SetTimeScale(0);  // scaled time: a hide does not move at time scale 0
    animator->Hide();
    StepFrames(10);
    EXPECT_FLOAT_EQ(rect->transform()->localScale().x, 1);
}

TEST_F(AnimationKit, PanelSlidesInFromItsOffsetInAQuarterSecond) {
    auto* rect = Rect("Panel");
    rect->anchoredPosition = {10, 20};
    rect->gameObject()->SetActive(false);
    auto* hide = rect->gameObject()->AddComponent<UIHideAnimation>();
    hide->_hideDirection = DirectionMove::Left;
    hide->_distanceToMove = 300;
    rect->gameObject()->SetActive(true);
    hide->StartHide();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -290);
    StepFrames(16);
    EXPECT_EQ(runner->IsAnimationPlayed(hide->_moveAnimation.get()), -1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20);
    // A panel that goes while sliding leaves the runner with it.
    hide->StartHide();
    StepFrame();
    engine::Object::Destroy(rect->gameObject());
    StepFrames(20);

    auto* still = Rect("Still");
    still->gameObject()->SetActive(false);
    auto* nowhere = still->gameObject()->AddComponent<UIHideAnimation>();
    nowhere->_hideDirection = static_cast<DirectionMove>(7);
    nowhere->_distanceToMove = 300;
    still->gameObject()->SetActive(true);
    nowhere->SetDefaultPositionShow();
    EXPECT_FLOAT_EQ(still->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(still->anchoredPosition.y, 0);
}

class ProgressbarTest : public AnimationKit {
protected:
    void SetUp() override {
        AnimationKit::SetUp();
        back = Rect("Back", {200, 10});
        back->gameObject()->AddComponent<engine::Image>();
        current = Rect("Current", {0, 10});
        current->gameObject()->AddComponent<engine::Image>();
        next = Rect("Next", {0, 10});
        next->gameObject()->AddComponent<engine::Image>();
        bar = GameObject::Create("Bar")->AddComponent<Helper::Progressbar>();
        bar->_backFill = back;
        bar->_progressImage = current;
        bar->_nextLevelProgressImage = next;
        bar->_fillColor = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
        bar->Init(0.2f);
    }
    static engine::Color ColorOf(engine::RectTransform* r) { return r->gameObject()->GetComponent<engine::Image>()->color; }
    engine::RectTransform *back = nullptr, *current = nullptr, *next = nullptr;
    Helper::Progressbar* bar = nullptr;
};

TEST_F(ProgressbarTest, FillsInLapsOfColour) {
    EXPECT_FLOAT_EQ(current->sizeDelta.x, 0);
    EXPECT_FLOAT_EQ(next->sizeDelta.x, 40);
    GunSO gun;
    bar->OnSetLoot(&gun, 4, true, false);  // group 4 of three colours: the second
    EXPECT_EQ(bar->_colorIndex, 1);
    EXPECT_FLOAT_EQ(ColorOf(current).g, 1);
    EXPECT_FLOAT_EQ(ColorOf(next).r, 0.8f);  // 80% of the way to white
    EXPECT_FLOAT_EQ(ColorOf(back).r, 1);      // the previous lap's colour behind
    // Above one step: grows from the current width, the colours stay.
    current->sizeDelta = {40, 10};
    bar->SetProgressValueWithAnimation(0.5f);
    StepFrames(30);
    EXPECT_GT(current->sizeDelta.x, 40);
    StepFrames(40);
    EXPECT_FLOAT_EQ(current->sizeDelta.x, 100);
    EXPECT_EQ(bar->_colorIndex, 1);
    // At or below one step: a new lap from empty in the next colour.
    bar->SetProgressValueWithAnimation(0.2f);
    EXPECT_EQ(bar->_colorIndex, 2);
    StepFrame();
    EXPECT_LT(current->sizeDelta.x, 40);
    // A weapon not owned shows no next-level fill.
    bar->OnSetLoot(&gun, 0, false, false);
    EXPECT_FLOAT_EQ(next->sizeDelta.x, 0);
    EXPECT_FLOAT_EQ(ColorOf(back).a, 0);  // first lap, level up to 5: the clear back
}

// The developer key M steps the bar only where the scene turned the developer keys on.
TEST_F(ProgressbarTest, TheDeveloperKeyActsOnlyWhenTurnedOn) {
    engine::Input::SetKey(engine::KeyCode::M, true);
    StepFrame();
    engine::Input::SetKey(engine::KeyCode::M, false);
    StepFrame();
    EXPECT_FLOAT_EQ(bar->_progressionValue, 0);
    bar->_developerKeys = true;
    engine::Input::SetKey(engine::KeyCode::M, true);
    StepFrame();
    EXPECT_FLOAT_EQ(bar->_progressionValue, 0.2f);
    EXPECT_FLOAT_EQ(next->sizeDelta.x, 80);
}

}  // namespace
}  // namespace Tolvern
