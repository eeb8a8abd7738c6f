/*
 * Drives the shared toast through sizing, numbering, timing, and drawing. The tests set the static
 * screen size or step frames after showing a toast, then read its rectangles, its style and the
 * draw calls the GUI recorded. Each test gets the toast through Instance(), and the fixture puts
 * the screen size back so that one test's size does not reach the next.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextMetrics.h"
#include "platform/sdk/ToastGUI.h"
#include "support/EngineTest.h"

namespace {

using Ravlo::ToastGUI;

class ToastTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        w_ = engine::Screen::width;
        h_ = engine::Screen::height;
    }
    void TearDown() override {
        engine::Screen::width = w_;
        engine::Screen::height = h_;
        EngineTest::TearDown();
    }
    int w_ = 0, h_ = 0;
};

TEST_F(ToastTest, TheBoxIsCentredAndClampedAndTheFontIsTheFirstThatFits) {
    struct Case {
        int width, height;
        std::string text;
        float bg;
        int font;
    };
    const std::string longText(60, 'a');  // 30 × size wide: fits from size 24 on a 1920 box
    // The widths follow four fifths of the screen, held between 600 and 1920: 1280 gives 1024, 720
    // would give 576 and is raised to 600, 3000 would give 2400 and is cut to 1920.
    const Case cases[] = {
        {720, 1280, "Saved", 600, 118},
        {3000, 1400, "Saved", 1920, 118},
        {1280, 720, longText, 1024, 24},
        {3000, 1400, longText, 1920, 48},
        {1280, 720, std::string(200, 'a'), 1024, 24},  // nothing fits: the smallest, wider than its box
    };
    ToastGUI* toast = ToastGUI::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        toast->ShowToast(c.text, 2);
        EXPECT_FLOAT_EQ(toast->RectBg.width, c.bg);
        EXPECT_EQ(toast->LabelStyle().fontSize, c.font);
        // ShowToast leaves the chosen font size in the style, so measuring with that same style
        // gives the size the toast itself worked with; the box is 44 taller than the text.
        const engine::Vector2 size = toast->LabelStyle().CalcSize(engine::GUIContent(c.text));
        EXPECT_FLOAT_EQ(toast->RectBg.height, size.y + 44);
        EXPECT_FLOAT_EQ(toast->RectBg.x + toast->RectBg.width / 2, c.width / 2.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.y + toast->RectBg.height / 2, c.height / 2.0f);
        EXPECT_FLOAT_EQ(toast->RectLabel.width, size.x);
        EXPECT_FLOAT_EQ(toast->RectLabel.x + toast->RectLabel.width / 2, c.width / 2.0f);
    }
}

TEST_F(ToastTest, ToastsAreNumberedReplaceEachOtherAndRunOutInRealTimeWhilePaused) {
    ToastGUI* toast = ToastGUI::Instance();
    EXPECT_EQ(ToastGUI::Instance(), toast);
    EXPECT_EQ(toast->gameObject()->name(), "RAVLO_TOAST_GUI");
    EXPECT_EQ(toast->ShowToast("one", 2), 1);
    EXPECT_EQ(toast->ShowToast("two", 2), 2);
    SetTimeScale(0);
    StepFrames(60);  // one second
    // The toast lasts two seconds, so after one it must still play even though scaled time has
    // stood still.
    ASSERT_TRUE(toast->IsPlaying);
    auto drawn = engine::GUI::Recorded();
    // Sixty frames were stepped yet two calls are held, so the record covers the latest frame:
    // background first, then the text over it.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, engine::GUIDrawCall::Kind::Texture);
    EXPECT_EQ(drawn[0].depth, ToastGUI::kDrawDepth);
    EXPECT_EQ(drawn[1].text, "two") << "the second toast replaced the first";
    EXPECT_EQ(drawn[1].depth, ToastGUI::kDrawDepth);
    EXPECT_EQ(engine::GUI::depth(), 0) << "the drawing order is put back";
    EXPECT_EQ(toast->ShowToast("three", 2), 3);
    // The third toast starts its own two seconds. At 60 frames a second, 119 frames are about 1.98
    // s and 121 about 2.02 s, which leaves a frame on either side of the limit for rounding.
    StepFrames(119);
    EXPECT_TRUE(toast->IsPlaying);
    StepFrames(2);
    EXPECT_FALSE(toast->IsPlaying) << "two seconds of real time at time scale 0";
    StepFrame();
    EXPECT_TRUE(engine::GUI::Recorded().empty());
}

TEST_F(ToastTest, TheToastSurvivesSceneLoadsAndDrawsTextWithoutItsBackground) {
    ToastGUI* toast = ToastGUI::Instance();
    LoadScene([](engine::Scene) {});
    StepFrame();
    EXPECT_EQ(ToastGUI::Instance(), toast);
    toast->TextureBg.reset();
    toast->ShowToast("plain", 1);
    StepFrame();
    auto drawn = engine::GUI::Recorded();
    // Without a texture the background call drops out, and the text is still drawn, in opaque
    // white.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "plain");
    EXPECT_EQ(drawn[0].color, engine::Color(1, 1, 1, 1));
}

}  // namespace
