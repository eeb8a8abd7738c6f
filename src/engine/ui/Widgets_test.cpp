/*
 * Drives buttons, toggles, dropdowns, sliders and input fields by taps and direct calls, and
 * checks which events they raise and what value they keep. The fixture builds an event system and
 * a canvas with a raycaster, and tapped widgets are placed under that canvas so that a tap travels
 * through touch input and stepped frames. Widgets driven only by method calls are created without
 * a parent. Listeners record into local counters or vectors that are compared as whole sequences,
 * so the order of calls inside a test matters.
 */
#include "engine/ui/Widgets.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class WidgetsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    template <class W>
    W* Widget(const char* name) {
        // The rectangle and image are added before W, so both already exist when the widget
        // component joins the object. No position is set: the tests rely on the 200 x 100
        // rectangle covering the screen centre and leaving {10, 10} free.
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        go->AddComponent<Image>();
        return go->AddComponent<W>();
    }
    // The centre of the screen unless told.
    void Tap(Vector2 at = {-1, -1}) {
        // A negative x alone selects the centre; y is not looked at.
        if (at.x < 0) at = {Screen::width / 2.0f, Screen::height / 2.0f};
        Input::BeginTouch(0, at);
        // The touch gets a frame before it ends, so press and release fall in separate frames.
        StepFrame();
        Input::EndTouch(0);
        StepFrame();
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractableEnabledActiveAndUnderInteractableGroups) {
    auto* button = Widget<Button>("Battle");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 1);
    Tap({10, 10});  // off the button
    EXPECT_EQ(clicks, 1);

    // The last two only take the button out of hit tests: a direct press still works.
    struct Case {
        const char* what;
        std::function<void()> off, on;
        bool hitsOnly = false;
    };
    // The group sits on the canvas, not on the button, so its cases check that a parent's settings
    // reach the widgets below it.
    auto* group = canvas->AddComponent<CanvasGroup>();
    std::vector<Case> cases = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
        {"group blocks no raycasts", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; },
         true},
        {"raycaster off", [&] { canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         [&] { canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true); }, true},
    };
    // Every round enters with clicks at 1. Switched off, the tap must leave it at 1; switched on
    // again, the tap must bring it to 2, which proves the state was restored before the next case.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.off();
        Tap();
        if (!c.hitsOnly) button->Press();
        EXPECT_EQ(clicks, 1);
        c.on();
        Tap();
        EXPECT_EQ(clicks, 2);
        // Back to the count that the next round expects.
        clicks = 1;
    }
    EXPECT_TRUE(logs().Contains("Button Battle is not interactable; the click does nothing"));
}

TEST_F(WidgetsTest, ToggleAndDropdownRaiseOnlyOnAChange) {
    auto* toggle = Widget<Toggle>("Toggle");
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // The toggle starts off, so the two taps record true and then false. SetIsOn(false) changes
    // nothing and the silent set is not reported, yet it does leave the toggle on.
    Tap();
    Tap();
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn());

    auto* dropdown = GameObject::Create("Dropdown")->AddComponent<Dropdown>();
    dropdown->options = {"Pistol", "MachineGun", "SniperRifle"};
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    // Only the first call is recorded: the second repeats 2, and 9 lies past the last index, 2,
    // and must not raise an event either.
    dropdown->SetValue(2);
    dropdown->SetValue(2);
    dropdown->SetValue(9);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(WidgetsTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* button = Widget<Button>("B");
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    button->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button->gameObject()), 0.25f);
}


TEST_F(WidgetsTest, SliderClampsRoundsHalfToEvenAndRaisesOnlyOnAChange) {
    auto* slider = GameObject::Create("Volume")->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set;
        bool whole;
        float expected;
    };
    // The slider keeps its value from row to row, so reordering the rows changes which of them
    // raise an event. Halves go to the even neighbour: 2.5 gives 2, 3.5 and 4.5 both give 4.
    const Case cases[] = {
        {3.25f, false, 3.25f}, {-4, false, 0},   {12, false, 10}, {2.5f, true, 2},
        {3.5f, true, 4},       {4.5f, true, 4},  {4.4f, true, 4}, {9.6f, true, 10},
    };
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << (c.whole ? " whole" : "");
    }
    // 4.5 and 4.4 both land on 4: the second raises nothing, nor does the silent set.
    EXPECT_EQ(seen, (std::vector<float>{3.25f, 0, 10, 2, 4, 10}));
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
    // Bounds given the other way round still clamp.
    slider->minValue = 5;
    // With the bounds 5 and 1, setting 0 must stop at 1, the smaller of the two.
    slider->maxValue = 1;
    slider->SetValue(0);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(WidgetsTest, InputFieldTakesTypingOnlyWhileOpenAndEndsOnALineBreak) {
    auto* go = GameObject::Create("Name");
    auto* field = go->AddComponent<InputField>();
    auto* label = go->AddComponent<Text>();
    auto* hint = GameObject::Create("Placeholder")->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    EXPECT_FALSE(field->Type("x"));  // not open
    field->interactable = false;
    EXPECT_FALSE(field->ActivateInputField());
    field->interactable = true;
    field->Select();
    // An assertion that stops the test, since the typing below means nothing on a closed field.
    ASSERT_TRUE(field->ActivateInputField());
    // Fails only if the placeholder shows over existing text; with an empty text either state
    // passes.
    EXPECT_FALSE(hint->enabled() && !field->text().empty());
    EXPECT_TRUE(field->Type("a\xC3\xA9\nzz"));  // "a", "é", then Enter
    // One change per character, not per byte: the two bytes of the accented letter arrive
    // together. The line break closes the field, so "zz" is dropped.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "a\xC3\xA9"}));
    EXPECT_EQ(ends, std::vector<std::string>{"a\xC3\xA9"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text(), "a\xC3\xA9");
    EXPECT_FALSE(hint->enabled());

    // A set text drops line breaks on a single-line field; an empty one shows the placeholder.
    field->SetText("x\ny");
    EXPECT_EQ(field->text(), "xy");
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->enabled());
    // Still "xy", because the silent set to an empty text was not reported.
    EXPECT_EQ(changes.back(), "xy");
    // Closing a field that is not open raises nothing; disabling an open one ends its edit.
    field->DeactivateInputField();
    EXPECT_EQ(ends.size(), 1u);
    // Opening selects the whole text: the first character replaces it.
    field->SetTextWithoutNotify("old");
    field->ActivateInputField();
    // "a" replaces the selected "old" and "b" is appended to it; the field stays open for the
    // steps that follow.
    field->Type("ab");
    EXPECT_EQ(field->text(), "ab");
    field->SetTextWithoutNotify("");
    field->characterLimit = 2;
    field->Type("\xE7\x8E\xA9");  // three bytes: over the limit, cut whole
    EXPECT_EQ(field->text(), "");
    // The field is still open from the last activation, so this adds the second end event.
    field->SetEnabled(false);
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace engine
