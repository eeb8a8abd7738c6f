/*
 * Checks the input script from both ends: the text parser on plain strings, and playback against a
 * small scene stepped frame by frame. The parse tests read the event list and end time after good
 * text, then walk tables of bad lines, expecting a line number, a message fragment and no events
 * kept. The play tests share one fixture that alternates Play with a frame step, so each injected
 * touch or key is latched by the frame that follows. Results are read from Input in a Navigation
 * phase callback, from the widgets themselves, or from the log and the script's failed and
 * finished flags.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <limits>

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
    // Parse returns an empty optional on success, so ASSERT_FALSE means the text was accepted. The
    // last line ends in \r\n to show that a carriage return does not spoil its final number.
    ASSERT_FALSE(ok.Parse("# a comment\n\n0.5 touch down 1 10 20\n0.6 touch move 1 30 40\n"
                          "0.7 touch up 1\n1 tap 5 6\n2 click Menu/Button\n3 key B\n3.5 key Space down\n"
                          "4 key Space up\n5 drag UI/Joystick 100 0 1.5\r\n"));
    ASSERT_EQ(ok.events().size(), 9u);
    EXPECT_EQ(ok.events()[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(ok.events()[0].line, 3);
    EXPECT_EQ(ok.events()[4].path, "Menu/Button");
    EXPECT_EQ(ok.events()[8].kind, InputEvent::Kind::Drag);
    // The drag starts at 5 and is held for 1.5, so the end time is 6.5 rather than the last
    // event's start.
    EXPECT_DOUBLE_EQ(ok.EndTime(), 6.5);

    // Numbers must be used up whole and be finite: "2e" and "nan" are refused like a missing
    // value, and a time may not be negative. The message is matched by fragment, so its wording
    // may grow around it.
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

TEST(InputScriptParse, TypeLinesTakeAQuotedTextWithEscapes) {
    InputScript ok;
    // Two layers of escaping meet here: the C++ literal \\\" is \" in the script and a plain quote
    // in the result. The three \x bytes are one UTF-8 character and must come through unchanged.
    // The second line has blanks and a carriage return after its closing quote, which are allowed,
    // while other text there is an error.
    ASSERT_FALSE(ok.Parse("1 type Menu/Name \"Ann \\\"Ace\\\" \\\\ \xE7\x8E\xA9\"\n"
                          "2 type Menu/Name \"\"  \r\n3 type Menu/Name \"a b\\n\""));
    ASSERT_EQ(ok.events().size(), 3u);
    EXPECT_EQ(ok.events()[0].kind, InputEvent::Kind::Type);
    EXPECT_EQ(ok.events()[0].path, "Menu/Name");
    EXPECT_EQ(ok.events()[0].text, "Ann \"Ace\" \\ \xE7\x8E\xA9");
    EXPECT_EQ(ok.events()[1].text, "");
    EXPECT_EQ(ok.events()[2].text, "a b\n");

    // A text ending in a lone backslash counts as unclosed, and a raw control byte is refused
    // although the \n escape is accepted.
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"1 type Menu/Name", "type needs an element path and a text"},
        {"1 type Menu/Name Ann", "type needs an element path and a text"},
        {"1 type \"Ann\"", "type needs an element path and a text"},
        {"1 type Menu/Name \"Ann", "no closing double quote"},
        {"1 type Menu/Name \"Ann\\", "no closing double quote"},
        {"1 type Menu/Name \"Ann\" x", "nothing after its text"},
        {"1 type Menu/Name \"A\\tB\"", "unknown escape"},
        {"1 type Menu/Name \"A\x01\"", "control character"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        InputScript s;
        auto err = s.Parse(c.text);
        ASSERT_TRUE(err);
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
        EXPECT_TRUE(s.events().empty());
    }
}

class InputScriptPlayTest : public testing::EngineTest {
protected:
    // Plays and steps the given number of frames. Game time carries on between calls, so a script
    // first played late in a test finds its early events already due.
    void Run(InputScript& s, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Play comes before the step and gets the time the coming frame will have; the other
            // way round, input would reach the game a frame late.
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
    // With the pivot at the lower left corner, this position places that corner and not the
    // centre, so a CentreOf that ignored the pivot would be caught.
    rect->anchoredPosition = {300, -200};
    rect->pivot = {0, 0};
    rect->sizeDelta = {100, 50};
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto centre = InputScript::CentreOf(go);
    ASSERT_TRUE(centre);
    // The corner is at (300, -200) from the screen's middle, and half the 100 x 50 size adds (50,
    // 25), giving (350, -175).
    EXPECT_EQ(*centre, Vector2(Screen::width / 2.0f + 350, Screen::height / 2.0f - 175));

    InputScript s;
    ASSERT_FALSE(s.Parse("0.1 click Menu/Button\n0.2 click Menu/Nothing\n"));
    // Thirty frames are half a second, past both clicks and the frame that lifts the finger.
    Run(s, 30);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.failed());
    // A failed event is dropped and not retried, so a script can be both failed and finished.
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(logs().Contains("Input script line 2: element 'Menu/Nothing' is missing or inactive"));
}

TEST_F(InputScriptPlayTest, TapsKeysAndDragsBecomeFramesOfInput) {
    InputScript s;
    ASSERT_FALSE(s.Parse("0 tap 10 20\n0 key B\n0.1 touch down 2 0 0\n0.2 touch move 2 5 0\n0.3 touch up 2\n"));
    // One entry per touch or key change in the order seen, a touch written as "finger:phase
    // number".
    std::vector<std::string> seen;
    AddPhaseCallback(FramePhase::Navigation, [&] {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            seen.push_back(std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)));
        }
        // Keys are read after the touches of the same frame, which fixes the order expected below:
        // "0:0" comes before "B down" although both events are due at 0.
        if (Input::GetKeyDown(KeyCode::B)) seen.push_back("B down");
        if (Input::GetKeyUp(KeyCode::B)) seen.push_back("B up");
    });
    Run(s, 25);
    // Tap: began, ended the next frame; the key: down, up the next frame; then finger 2 begins,
    // stays, moves once and ends.
    ASSERT_GE(seen.size(), 7u);
    // Only the start is compared exactly, because the number of resting entries for finger 2
    // depends on how its times fall on frames.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"0:0", "B down", "0:3", "B up", "2:0"}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "2:1"), 1);
    EXPECT_EQ(seen.back(), "2:3");
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(s.failed());
}

TEST(InputScriptParse, RepeatBlocksExpandWithShiftedTimesAndFollowNeedsAKnownTarget) {
    InputScript s;
    // The target has to be added before Parse, which turns its name into an index. This one gives
    // no direction, as parsing needs only the name.
    s.AddTarget("enemy", [] { return std::optional<Vector2>(); });
    ASSERT_FALSE(s.Parse("1 tap 0 0\n10 repeat 3 5\n0 key B\n1 repeat 2 0.5\n0 tap 1 1\nend\nend\n"
                         "20 follow 1 HUD/Aim enemy 150 2.5\n"));
    std::vector<double> times;
    // Parsed events stand in script order, not time order: the follow at 20 is still last, after
    // the tap at 21.5.
    for (const InputEvent& e : s.events()) times.push_back(e.time);
    // The outer block at 10, 15, 20; inside each, the key at +0 and the inner taps at +1, +1.5.
    EXPECT_EQ(times, (std::vector<double>{1, 10, 11, 11.5, 15, 16, 16.5, 20, 21, 21.5, 20}));
    EXPECT_EQ(s.events()[2].line, 5);  // copies keep the line they came from
    const InputEvent& follow = s.events().back();
    EXPECT_EQ(follow.kind, InputEvent::Kind::Follow);
    EXPECT_EQ(follow.finger, 1);
    EXPECT_EQ(follow.path, "HUD/Aim");
    EXPECT_EQ(follow.target, 0);
    EXPECT_FLOAT_EQ(follow.reach, 150);
    // The follow at 20 is held for 2.5 and ends at 22.5, later than the last tap at 21.5 although
    // it starts before it.
    EXPECT_DOUBLE_EQ(s.EndTime(), 22.5);

    const struct {
        const char* text;
        int line;
        const char* says;
    } bad[] = {
        {"1 repeat 2 1\n0 tap 1 1\n", 1, "repeat without end"},
        {"1 repeat 2 1\n2 repeat 2 1\n0 tap 1 1\nend\n", 1, "repeat without end"},
        {"1 tap 1 1\nend\n", 2, "end without a repeat"},
        {"1 repeat 2 1\nend now\n", 2, "end takes nothing"},
        {"1 repeat 0 1\nend\n", 1, "whole count from 1"},
        {"1 repeat 2.5 1\nend\n", 1, "whole count from 1"},
        {"1 repeat 2 -1\nend\n", 1, "whole count from 1"},
        {"1 repeat 2\nend\n", 1, "whole count from 1"},
        {"x repeat 2 1\nend\n", 1, "bad time 'x'"},
        {"0 repeat 1000 1\n0 repeat 1000 1\n0 tap 1 1\nend\nend\n", 1, "more than"},
        {"0 repeat 2 1e308\n1e308 tap 1 1\nend\n", 1, "time too large"},
        {"1 follow 1 HUD/Aim nobody 150 2", 1, "unknown target 'nobody'"},
        {"1 follow 1 HUD/Aim enemy 150", 1, "follow needs"},
        {"1 follow x HUD/Aim enemy 150 2", 1, "follow needs"},
        {"1 follow 1 HUD/Aim enemy -1 2", 1, "follow needs"},
        {"1 follow 1 HUD/Aim enemy 150 -2", 1, "follow needs"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        InputScript b;
        // The known target is added for every row, so only the row naming "nobody" can fail for
        // its target.
        b.AddTarget("enemy", [] { return std::optional<Vector2>(); });
        auto err = b.Parse(c.text);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->line, c.line);
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
        EXPECT_TRUE(b.events().empty());
    }
}

// An overlay canvas at scale 1 with one element of 200 x 200 centred on the screen.
struct OneElement {
    // Building the struct creates the objects in the current scene, so a test makes it inside its
    // body. Scripts reach the element as "HUD/Aim".
    GameObject* canvasObject = GameObject::Create("HUD");
    Canvas* canvas = nullptr;
    GameObject* element = nullptr;
    Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
    OneElement() {
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        element = GameObject::Create("Aim");
        element->transform()->SetParent(canvasObject->transform());
        element->AddComponent<RectTransform>()->sizeDelta = {200, 200};
        element->AddComponent<Image>();
    }
};

TEST_F(InputScriptPlayTest, FollowHoldsTheFingerTowardItsTargetEveryFrameAndLetsGoAtTheEnd) {
    OneElement ui;
    // The target's lambda reads this by reference, so assigning it between runs moves the target
    // in the middle of the hold.
    std::optional<Vector2> towards;
    InputScript s;
    s.AddTarget("enemy", [&] { return towards; });
    ASSERT_FALSE(s.Parse("0.05 follow 3 HUD/Aim enemy 100 0.5\n"));
    std::vector<std::pair<TouchPhase, Vector2>> seen;
    AddPhaseCallback(FramePhase::Navigation, [&] {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == 3) seen.emplace_back(Input::GetTouch(i).phase, Input::GetTouch(i).position);
    });
    Run(s, 6);  // down at the centre; no target yet: the finger rests there
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), std::make_pair(TouchPhase::Began, ui.centre));
    EXPECT_EQ(seen.back().second, ui.centre);
    // (3, -4) has length 5, so it becomes (0.6, -0.8) and, at a reach of 100, an offset of (60,
    // -80).
    towards = Vector2(3, -4);  // any length: the finger goes 100 px that way
    Run(s, 2);
    EXPECT_EQ(seen.back().second, ui.centre + Vector2(60, -80));
    towards = Vector2(-1, 0);  // the target moved: the finger follows
    Run(s, 2);
    // The offset is taken from where the finger went down, not from its last position; otherwise
    // the earlier (60, -80) would still show.
    EXPECT_EQ(seen.back().second, ui.centre + Vector2(-100, 0));
    // The hold ends at 0.55 s, about frame 33; with the ten frames already run, these thirty go
    // past it.
    Run(s, 30);
    EXPECT_EQ(seen.back().first, TouchPhase::Ended);
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(s.failed());
}

TEST_F(InputScriptPlayTest, AHiddenControlFailsATouchAndLiftsAHeldFollowWithALine) {
    OneElement ui;
    InputScript click;
    ASSERT_FALSE(click.Parse("0.05 click HUD/Aim\n"));
    // The element itself stays active, so this reaches the "hidden" message and not the "missing
    // or inactive" one.
    ui.canvas->SetEnabled(false);  // how the match hides its HUD
    EXPECT_FALSE(InputScript::CentreOf(ui.element));
    Run(click, 5);
    EXPECT_TRUE(click.failed());
    EXPECT_TRUE(logs().Contains("Input script line 1: element 'HUD/Aim' is hidden"));

    ui.canvas->SetEnabled(true);
    auto* group = ui.canvasObject->AddComponent<CanvasGroup>();
    // The canvas is enabled again, so the group alone now decides whether the element is shown.
    group->blocksRaycasts = false;
    EXPECT_FALSE(InputScript::Shown(ui.element));
    group->blocksRaycasts = true;
    EXPECT_TRUE(InputScript::Shown(ui.element));

    InputScript held;
    held.AddTarget("enemy", [] { return std::optional<Vector2>(Vector2(1, 0)); });
    // The ten second hold is far longer than the test, so only hiding the control can end it.
    ASSERT_FALSE(held.Parse("0.05 follow 0 HUD/Aim enemy 50 10\n"));
    Run(held, 5);
    ASSERT_EQ(Input::touchCount(), 1);
    ui.canvas->SetEnabled(false);
    // Several frames are needed because a lifted finger is still listed as a touch in the frame
    // that reports its end.
    Run(held, 3);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(held.finished());
    EXPECT_FALSE(held.failed());
    EXPECT_TRUE(logs().Contains("Input script line 1: element 'HUD/Aim' was hidden or removed while held"));
}

TEST_F(InputScriptPlayTest, TypeFillsAnOpenableFieldAndFailsOnAClosedOneOrANonField) {
    auto* canvas = GameObject::Create("Menu");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("Name");
    go->transform()->SetParent(canvas->transform());
    go->AddComponent<RectTransform>();
    auto* field = go->AddComponent<InputField>();
    // Collects every end of edit, so the comparison below also proves that the event fired exactly
    // once.
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    auto* label = GameObject::Create("Label");
    label->transform()->SetParent(canvas->transform());
    // The label is laid out and shown like the field, so its line can fail only for having no
    // input field.
    label->AddComponent<RectTransform>();

    InputScript s;
    ASSERT_FALSE(s.Parse("0.1 type Menu/Name \"Ann\"\n0.2 type Menu/Label \"x\"\n"));
    Run(s, 20);
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(s.failed());
    EXPECT_TRUE(logs().Contains("Input script line 2: element 'Menu/Label' is no input field"));

    field->interactable = false;
    InputScript closed;
    ASSERT_FALSE(closed.Parse("0.1 type Menu/Name \"Bob\"\n"));
    Run(closed, 10);
    // The text is still that of the first script: a closed field is neither filled nor cleared.
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_TRUE(closed.failed());
    EXPECT_TRUE(logs().Contains("element 'Menu/Name' is not interactable; nothing is typed"));
}

TEST(InputScriptParse, WaitLinesNeedAPathAndATimeAndStayOutOfRepeats) {
    InputScript ok;
    // The tap after the wait is accepted but kept out of events(), since its time counts from a
    // moment not yet known.
    ASSERT_FALSE(ok.Parse("1 tap 1 2\n2 wait Menu/Button 30\n0.5 tap 3 4\n"));
    // Only the lines before the wait have a time yet.
    ASSERT_EQ(ok.events().size(), 2u);
    EXPECT_EQ(ok.events()[1].kind, InputEvent::Kind::Wait);
    EXPECT_EQ(ok.events()[1].path, "Menu/Button");
    EXPECT_DOUBLE_EQ(ok.events()[1].duration, 30);
    EXPECT_EQ(ok.EndTime(), std::numeric_limits<double>::infinity());

    const struct {
        const char* text;
        int line;
        const char* says;
    } bad[] = {
        {"1 wait Menu/Button", 1, "wait needs an element path and the most seconds"},
        {"1 wait Menu/Button 0", 1, "wait needs"},
        {"1 wait Menu/Button x", 1, "wait needs"},
        {"0 repeat 2 5\n1 wait Menu/Button 3\nend", 2, "wait cannot be inside a repeat"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        InputScript s;
        auto err = s.Parse(c.text);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->line, c.line);
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
        EXPECT_TRUE(s.events().empty());
        // A bad wait must leave nothing behind; one still registered would make the end time
        // infinite instead of 0.
        EXPECT_DOUBLE_EQ(s.EndTime(), 0);
    }
}

TEST_F(InputScriptPlayTest, LinesAfterAWaitCountFromTheFrameItsElementIsShownAndATimeOutFailsTheRun) {
    OneElement ui;
    ui.element->SetActive(false);
    int shownAt = -1;
    std::vector<int> tapFrames;
    // Records the frame in which each touch begins, which lets the delays below be counted in
    // frames.
    AddPhaseCallback(FramePhase::Navigation, [&] {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) tapFrames.push_back(Time::frameCount());
    });
    InputScript s;
    // The second wait's element never shows: its line is dropped and the run fails.
    ASSERT_FALSE(s.Parse("0.1 wait HUD/Aim 5\n0.5 tap 1 1\n1 click HUD/Aim\n1.5 wait HUD/Nothing 2\n0 tap 2 2\n"));
    Run(s, 60);  // a second: still waiting, nothing played
    EXPECT_TRUE(tapFrames.empty());
    EXPECT_FALSE(s.finished());
    ui.element->SetActive(true);
    // Taken before the next step, so the distance to the tap includes the frames until the wait
    // looks again.
    shownAt = Time::frameCount();
    Run(s, 40);
    // Looked for every 0.1 s: seen within 7 frames; the tap 0.5 s (30 frames) later.
    ASSERT_EQ(tapFrames.size(), 1u);
    // The tap's own 0.5 s is 30 frames; up to 7 more pass before the element is seen, and the
    // upper bound leaves one frame to spare.
    EXPECT_GE(tapFrames[0] - shownAt, 30);
    EXPECT_LE(tapFrames[0] - shownAt, 38);
    EXPECT_FALSE(std::isfinite(s.EndTime()));  // the second wait has not ended
    Run(s, 60);
    ASSERT_EQ(tapFrames.size(), 2u);  // the click, 0.5 s after the tap
    // The click's time is 1 and the tap's 0.5, both from the same sighting, so exactly 30 frames
    // lie between them whenever the element was seen.
    EXPECT_EQ(tapFrames[1] - tapFrames[0], 30);
    EXPECT_FALSE(s.failed());
    // The second wait starts 1.5 s after the sighting and gives up 2 s later, at 3.5 s. The 100
    // frames run since the element was activated are too few for that, while 250 frames, over 4 s,
    // are enough.
    Run(s, 150);  // the second wait's two seconds run out
    EXPECT_TRUE(s.failed());
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(tapFrames.size(), 2u);
    // With no wait left open, the end time is a real number again even though the last section was
    // dropped.
    EXPECT_TRUE(std::isfinite(s.EndTime()));
    EXPECT_TRUE(logs().Contains(
        "Input script line 4: element 'HUD/Nothing' was not shown within 2 s; the 1 events after the wait are dropped"));
}

}  // namespace
}  // namespace engine
