/*
 * Checks the GUI pass through a behaviour that draws a texture, a null texture and a label, and
 * checks the size arithmetic of a style. The first test steps whole frames, so it also covers the
 * hook into the frame loop.
 */
#include <gtest/gtest.h>

#include "engine/gui/GUI.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class Painter : public GUIBehaviour {
public:
    int calls = 0;
    Texture2D* texture = nullptr;
    void OnGUI() override {
        ++calls;
        // The depth is left at 5 on purpose, so the test can see the next pass set it back to 0.
        GUI::SetDepth(5);
        GUI::DrawTexture(Rect(1, 2, 3, 4), texture);
        GUI::DrawTexture(Rect(0, 0, 1, 1), nullptr);
        GUIStyle style;
        style.fontSize = 20;
        GUI::Label(Rect(5, 6, 7, 8), GUIContent("hi"), style);
    }
};

class GUITest : public testing::EngineTest {};

TEST_F(GUITest, OnePassAFrameRecordsWhatEnabledBehavioursDrawWithTheirDepth) {
    Texture2D texture(2, 2);
    auto* go = GameObject::Create("gui");
    auto* p = go->AddComponent<Painter>();
    p->texture = &texture;
    StepFrames(3);
    EXPECT_EQ(p->calls, 3);
    auto drawn = GUI::Recorded();
    ASSERT_EQ(drawn.size(), 2u);  // the null texture draws nothing
    EXPECT_EQ(drawn[0].kind, GUIDrawCall::Kind::Texture);
    EXPECT_EQ(drawn[0].texture, &texture);
    EXPECT_EQ(drawn[0].depth, 5);
    EXPECT_EQ(drawn[1].kind, GUIDrawCall::Kind::Label);
    EXPECT_EQ(drawn[1].text, "hi");
    EXPECT_EQ(drawn[1].fontSize, 20);
    p->SetEnabled(false);
    // The pass still runs and empties the record, though no behaviour draws in it.
    StepFrame();
    EXPECT_EQ(p->calls, 3);
    EXPECT_TRUE(GUI::Recorded().empty());
    EXPECT_EQ(GUI::depth(), 0) << "each pass starts at depth 0";
}

TEST(GUIStyleSize, CalcSizeIsTheMeasuredTextPlusPadding) {
    GUIStyle style;
    style.fontSize = 100;
    style.padding = RectOffset(2, 3, 4, 5);
    // "ab": two lower-case letters at 0.5 of the size each.
    const Vector2 size = style.CalcSize(GUIContent("ab"));
    // Two letters of 50 each give 100, plus the left and right padding of 2 + 3.
    EXPECT_FLOAT_EQ(size.x, 100 + 5);
    EXPECT_FLOAT_EQ(size.y, 120 + 9);
    EXPECT_FLOAT_EQ(style.CalcSize(GUIContent("")).y, 120 + 9) << "an empty text is still a line high";
    // At the default size of 13 the two half-size letters add up to exactly 13.
    style.fontSize = 0;
    EXPECT_FLOAT_EQ(style.CalcSize(GUIContent("ab")).x, GUIStyle::kDefaultFontSize + 5);
}

}  // namespace
}  // namespace engine
