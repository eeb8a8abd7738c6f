#include "engine/input/InputScript.h"

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

TEST(InputScriptParse, GoodLinesParseAndABadLineStopsWithItsNumber) {
    InputScript ok;
    ASSERT_FALSE(ok.Parse("# a comment\n\n0.5 touch down 1 10 20\n0.6 touch move 1 30 40\n"
                          "0.7 touch up 1\n1 tap 5 6\n2 click Menu/Button\n3 key B\n3.5 key Space down\n"
                          "4 key Space up\n5 drag UI/Joystick 100 0 1.5\r\n"));
    ASSERT_EQ(ok.events().size(), 9u);
    EXPECT_EQ(ok.events()[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(ok.events()[0].line, 3);
    EXPECT_EQ(ok.events()[4].path, "Menu/Button");
    EXPECT_EQ(ok.events()[8].kind, InputEvent::Kind::Drag);
    EXPECT_DOUBLE_EQ(ok.EndTime(), 6.5);

    const struct {
        const char* text;
        int line;
        const char* says;
    } bad[] = {
        {"1 jump", 1, "unknown verb 'jump'"},
        {"# fine\nx tap 1 2", 2, "bad time 'x'"},
        {"1 tap 1", 1, "tap needs x y"},
        {"1 tap 1 2e", 1, "tap needs x y"},
        {"1 tap nan 2", 1, "tap needs x y"},
        {"-1 tap 1 2", 1, "bad time"},
        {"1 touch down x 1 2", 1, "bad finger 'x'"},
        {"1 touch sideways 0", 1, "touch needs down, move or up"},
        {"1 key Q", 1, "unknown key 'Q'"},
        {"1 drag A 1 2", 1, "drag needs"},
        {"1 click", 1, "click needs one element path"},
        {"1", 1, "a time and a verb"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        InputScript s;
        auto err = s.Parse(c.text);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->line, c.line);
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
        EXPECT_TRUE(s.events().empty());
    }
}

class InputScriptPlayTest : public testing::EngineTest {
protected:
    void Run(InputScript& s, int frames) {
        for (int i = 0; i < frames; ++i) {
            s.Play(Time::unscaledTimeAsDouble() + kFrame);
            StepFrame();
        }
    }
};

TEST_F(InputScriptPlayTest, ClickPressesTheElementThroughTheEventSystemAndAMissingOneFailsTheRun) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = GameObject::Create("Menu");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* go = GameObject::Create("Button");
    go->transform()->SetParent(canvas->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = {300, -200};
    rect->pivot = {0, 0};
    rect->sizeDelta = {100, 50};
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto centre = InputScript::CentreOf(go);
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, Vector2(Screen::width / 2.0f + 350, Screen::height / 2.0f - 175));

    InputScript s;
    ASSERT_FALSE(s.Parse("0.1 click Menu/Button\n0.2 click Menu/Nothing\n"));
    Run(s, 30);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.failed());
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(logs().Contains("Input script line 2: element 'Menu/Nothing' is missing or inactive"));
}

TEST_F(InputScriptPlayTest, TapsKeysAndDragsBecomeFramesOfInput) {
    InputScript s;
    ASSERT_FALSE(s.Parse("0 tap 10 20\n0 key B\n0.1 touch down 2 0 0\n0.2 touch move 2 5 0\n0.3 touch up 2\n"));
    std::vector<std::string> seen;
    AddPhaseCallback(FramePhase::Navigation, [&] {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            seen.push_back(std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)));
        }
        if (Input::GetKeyDown(KeyCode::B)) seen.push_back("B down");
        if (Input::GetKeyUp(KeyCode::B)) seen.push_back("B up");
    });
    Run(s, 25);
    // Tap: began, ended the next frame; the key: down, up the next frame; then finger 2 begins,
    // stays, moves once and ends.
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"0:0", "B down", "0:3", "B up", "2:0"}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "2:1"), 1);
    EXPECT_EQ(seen.back(), "2:3");
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(s.failed());
}

}  // namespace
}  // namespace engine
