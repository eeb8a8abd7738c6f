/*
 * Runs the switch in a small built scene with a real WaitCustom runner, stepping frames by hand.
 * The fixture puts the markers at -50 and 50 and records the raised events in order. The tests
 * call Init first, then compare the knob's place and scale, the picture and the label at rest,
 * during a slide and after it.
 */
#include "ui/menus/SliderClick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"
#include "ui/localisation/TextEvents.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

engine::RectTransform* Rect(const char* name, engine::Vector2 at) {
    auto* rect = GameObject::Create(name)->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    return rect;
}

class SliderClickTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a runner OnClick jumps straight to the end pose, and there would be no slide to
        // look at half way.
        GameObject::Create("Runner")->AddComponent<WaitCustom>();
        GameObject* go = GameObject::Create("MusicSwitch");
        slider = go->AddComponent<SliderClick>();
        slider->_button = Rect("Knob", {0, 0});
        slider->_leftButtonPosition = Rect("Left", {-50, 0});
        slider->_rightButtonPosition = Rect("Right", {50, 0});
        slider->_buttonImage = slider->_button->gameObject()->AddComponent<engine::Image>();
        slider->_greenButton = &green;
        slider->_redButton = &red;
        GameObject* label = GameObject::Create("Label");
        text = label->AddComponent<engine::Text>();
        auto* dynamic = label->AddComponent<DynamicTextEvent>();
        // Only the front of the key: the switch adds "on" or "off", and the tests expect the
        // joined key as the text.
        dynamic->_keyName = "gamescreen.settings_music_";
        slider->_text = dynamic;
        slider->OnSliderChange.Add([this](bool on) { changes.push_back(on); });
        StepFrame();
    }
    float KnobX() const { return slider->_button->anchoredPosition.x; }
    float KnobScale() const { return slider->_button->transform()->localScale().x; }

    // The switch keeps only pointers to these sprites, so the fixture owns them.
    engine::Sprite green{"green"}, red{"red"};
    SliderClick* slider = nullptr;
    engine::Text* text = nullptr;
    std::vector<bool> changes;
};

TEST_F(SliderClickTest, InitShowsTheStateAtItsMarkerWithItsPictureAndLabel) {
    struct Case {
        bool on;
        float x;
        const engine::Sprite* picture;
        const char* label;
    };
    // Both cases use the same switch, so the second Init also replaces the first one's animation.
    for (const Case& c : {Case{true, -50, &green, "gamescreen.settings_music_on"},
                          Case{false, 50, &red, "gamescreen.settings_music_off"}}) {
        slider->Init(c.on);
        EXPECT_EQ(slider->IsOn(), c.on);
        EXPECT_FLOAT_EQ(KnobX(), c.x);
        EXPECT_FLOAT_EQ(KnobScale(), 1);
        EXPECT_EQ(slider->_buttonImage->sprite, c.picture);
        EXPECT_EQ(text->text(), c.label);
    }
    // Init shows its state through SetEnable, which raises no event.
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderClickTest, ATapRaisesAtOnceAndTheLabelFollowsWhenTheSlideEnds) {
    slider->Init(true);
    slider->OnClick();
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(slider->IsOn());
    // 9 times 1/36 is 0.25.
    StepFrame(1.0 / 36);  // a quarter of the slide (speed 9)
    EXPECT_GT(KnobX(), -50);
    EXPECT_LT(KnobX(), 0);
    EXPECT_LT(KnobScale(), 1);
    EXPECT_EQ(text->text(), "gamescreen.settings_music_on");  // until the slide ends
    // Seven frames in all make 1.75 slide lengths, well past the end, so the finish callback has
    // run.
    StepFrames(6, 1.0 / 36);
    EXPECT_FLOAT_EQ(KnobX(), 50);
    EXPECT_FLOAT_EQ(KnobScale(), 1);
    EXPECT_EQ(text->text(), "gamescreen.settings_music_off");
    EXPECT_EQ(slider->_buttonImage->sprite, &red);
}

TEST_F(SliderClickTest, ASecondQuickTapRestartsTheSlideTheOtherWay) {
    slider->Init(true);
    slider->OnClick();
    StepFrame(1.0 / 36);
    slider->OnClick();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // An eighth of the slide back from the right marker. A slide turned round where it stood would
    // still be left of the middle, so an x above 0 shows the restart.
    StepFrame(1.0 / 72);
    // Restarted from the right-hand pose, sliding left.
    EXPECT_GT(KnobX(), 0);
    EXPECT_LT(KnobX(), 50);
    // Ten frames are 2.5 slide lengths. The label comes from the callback given at the first tap,
    // which reads the state only at the end.
    StepFrames(10, 1.0 / 36);
    EXPECT_TRUE(slider->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), -50);
    EXPECT_EQ(text->text(), "gamescreen.settings_music_on");
}

}  // namespace
