#include "engine/ui/Widgets.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(canvas->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        go->AddComponent<Image>();
        return go->AddComponent<W>();
    }
    // The centre of the screen unless told.
    void Tap(Vector2 at = {-1, -1}) {
        if (at.x < 0) at = {Screen::width / 2.0f, Screen::height / 2.0f};
        Input::BeginTouch(0, at);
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
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.off();
        Tap();
        if (!c.hitsOnly) button->Press();
        EXPECT_EQ(clicks, 1);
        c.on();
        Tap();
        EXPECT_EQ(clicks, 2);
        clicks = 1;
    }
    EXPECT_TRUE(logs().Contains("Button Battle is not interactable; the click does nothing"));
}

TEST_F(WidgetsTest, ToggleAndDropdownRaiseOnlyOnAChange) {
    auto* toggle = Widget<Toggle>("Toggle");
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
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

}  // namespace
}  // namespace engine
