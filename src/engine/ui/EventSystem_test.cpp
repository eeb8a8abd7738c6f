/*
 * Drives the UI through whole frames: a test builds canvases and images, feeds touches or mouse
 * state to Input, steps a frame and compares the events its components recorded. Input is set
 * before StepFrame, and its effect is checked after it. The fixture sets a 1920 × 1080 screen, so
 * without a scaler the canvas origin lies at screen (960, 540) and one unit is one pixel. Two of
 * the tests need no event system and check rectangle layout and the mapping from screen to local
 * points directly.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Notes the name of each event in one list, so that a test can compare the order across all six
// interfaces. The position is kept for down and drag only.
struct Recorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                  IDragHandler, IEndDragHandler {
    std::vector<std::string> events;
    Vector2 lastPosition;
    void OnPointerDown(PointerEventData& e) override { events.push_back("down"); lastPosition = e.position; }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override { events.push_back("drag"); lastPosition = e.position; }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class UiTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen size is global, so it is saved here and put back in TearDown; otherwise one
        // test's size would leak into the next.
        savedW_ = Screen::width;
        savedH_ = Screen::height;
        Screen::width = 1920;
        Screen::height = 1080;
    }
    void TearDown() override {
        Screen::width = savedW_;
        Screen::height = savedH_;
        EngineTest::TearDown();
    }
    Canvas* MakeCanvas(int order = 0) {
        auto* go = GameObject::Create("canvas");
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        // The event system collects hits from the enabled raycasters only, so a canvas without one
        // would never be hit.
        go->AddComponent<GraphicRaycaster>();
        return c;
    }
    // A 200 × 200 image at the canvas centre + offset.
    GameObject* MakeImage(Canvas* canvas, Vector2 at, const char* name = "image") {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->sizeDelta = {200, 200};
        r->anchoredPosition = at;
        go->AddComponent<Image>();
        return go;
    }
    EventSystem* MakeEventSystem() { return GameObject::Create("events")->AddComponent<EventSystem>(); }

private:
    int savedW_ = 0, savedH_ = 0;
};

// Chains of every depth, the deep ones past the one-walk layout's limit: each level's size and
// pivot follow the rule from its parent's rectangle, and the hit test agrees at its corners.
TEST_F(UiTest, DeepRectChainsLayOutByTheRuleAtEveryDepth) {
    Canvas* canvas = MakeCanvas();
    Transform* parent = canvas->transform();
    Rect pr = canvas->GetComponent<RectTransform>()->rect();
    Vector2 position(0, 0);
    // Layout holds at most 32 levels below the root, so levels 33 to 40 are answered by
    // RectByLevels instead.
    for (int depth = 1; depth <= 40; ++depth) {
        auto* go = GameObject::Create("level");
        go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = {0.1f, 0.2f};
        r->anchorMax = {0.9f, 0.7f};
        r->pivot = {0.25f, 0.75f};
        r->sizeDelta = {3.0f, 2.0f};
        // The vertical offset cycles through -0.5, -1 and 0, so neighbouring levels differ.
        r->anchoredPosition = {1.5f, -0.5f * static_cast<float>(depth % 3)};
        // The anchors' share of the parent plus sizeDelta: the first level, in 1920 × 1080, is 0.8
        // · 1920 + 3 = 1539 wide and 0.5 · 1080 + 2 = 542 high.
        Vector2 size = Vector2::Scale(r->anchorMax - r->anchorMin, Vector2(pr.width, pr.height)) + r->sizeDelta;
        // The pivot's fraction of the way between the anchors: 0.1 + 0.8 · 0.25 = 0.3 across and
        // 0.2 + 0.5 · 0.75 = 0.575 up.
        Vector2 anchor(r->anchorMin.x + (r->anchorMax.x - r->anchorMin.x) * r->pivot.x,
                       r->anchorMin.y + (r->anchorMax.y - r->anchorMin.y) * r->pivot.y);
        position = position + Vector2(pr.x + anchor.x * pr.width + r->anchoredPosition.x,
                                      pr.y + anchor.y * pr.height + r->anchoredPosition.y);
        // A rectangle is stored relative to its own pivot, so its lower left corner is minus the
        // pivot times the size.
        pr = Rect(-0.25f * size.x, -0.75f * size.y, size.x, size.y);
        // Compared exactly, which works because the expected value uses the same operations in the
        // same order as the layout; reordering either one could fail here by rounding alone.
        ASSERT_EQ(r->rect(), pr) << depth;
        // Through the poses: the same place within float rounding.
        ASSERT_NEAR(r->CanvasPosition().x, position.x, 1e-3f) << depth;
        ASSERT_NEAR(r->CanvasPosition().y, position.y, 1e-3f) << depth;
        Vector2 centre = position + Vector2(pr.x + 0.5f * pr.width, pr.y + 0.5f * pr.height);
        Vector2 screen = centre + Vector2(960, 540);  // scale factor 1
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, screen, nullptr)) << depth;
        // One full width from the centre is half a width past the right edge.
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, screen + Vector2(pr.width, 0), nullptr))
            << depth;
        parent = go->transform();
    }
}

TEST_F(UiTest, RectLayoutAndScreenPointsFollowAnchorsPivotAndScaler) {
    Screen::width = 2340;
    Screen::height = 1080;
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1300, 600};
    scaler->matchWidthOrHeight = 0;
    // 2340 / 1300 and 1080 / 600 are both 1.8, so matching width or height gives the same scale.
    EXPECT_FLOAT_EQ(scaler->Scale(), 1.8f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler->Scale(), 1.8f);
    scaler->matchWidthOrHeight = 0.5f;
    Screen::height = 540;  // log2(1.8) and log2(0.9), halfway
    // Averaging the logarithms gives the geometric mean, here the root of 1.8 · 0.9, about 1.273.
    EXPECT_NEAR(scaler->Scale(), std::pow(2.0f, 0.5f * (std::log2(1.8f) + std::log2(0.9f))), 1e-5f);
    Screen::height = 1080;
    scaler->matchWidthOrHeight = 0;

    // A panel stretched over the bottom-left quarter, a knob in it with pivot at its corner.
    auto* panelGo = GameObject::Create("panel");
    panelGo->transform()->SetParent(canvas->transform(), false);
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->anchorMin = {0, 0};
    panel->anchorMax = {0.5f, 0.5f};
    panel->sizeDelta = {0, 0};
    panel->pivot = {0.5f, 0.5f};
    // At scale 1.8 the canvas is 1300 × 600 units around its centre, so the quarter is 650 × 300
    // with its middle at (-325, -150).
    EXPECT_FLOAT_EQ(panel->rect().width, 650);
    EXPECT_FLOAT_EQ(panel->rect().height, 300);
    EXPECT_EQ(panel->CanvasPosition(), Vector2(-325, -150));
    auto* knobGo = GameObject::Create("knob");
    knobGo->transform()->SetParent(panelGo->transform(), false);
    auto* knob = knobGo->AddComponent<RectTransform>();
    knob->pivot = {0, 0};
    knob->sizeDelta = {100, 50};
    knob->anchoredPosition = {10, 20};
    EXPECT_EQ(knob->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(knob->offsetMax(), Vector2(110, 70));
    // The knob's offset is added to the panel's pivot: -325 + 10 and -150 + 20.
    EXPECT_EQ(knob->CanvasPosition(), Vector2(-315, -130));

    Vector2 local;
    // Screen (1170, 540) is the canvas origin: the panel's pivot sits 325, 150 below-left of it.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {1170, 540}, nullptr, &local));
    EXPECT_NEAR(local.x, 325, 1e-3f);
    EXPECT_NEAR(local.y, 150, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {0, 0}, nullptr, &local));
    EXPECT_NEAR(local.x, -325, 1e-3f);
    EXPECT_NEAR(local.y, -150, 1e-3f);
    // Back in pixels the knob's lower left corner is at (1170 - 567, 540 - 234) = (603, 306); one
    // pixel further in on both axes must be inside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(knob, {1170 - 315 * 1.8f + 1, 540 - 130 * 1.8f + 1}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(knob, {1170, 540}, nullptr));
    // A rectangle under no canvas has no mapping from the screen, so the conversion must report
    // failure.
    auto* loose = GameObject::Create("loose")->AddComponent<RectTransform>();
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(loose, {0, 0}, nullptr, &local));
}

TEST_F(UiTest, PressDragPastThresholdAndReleaseRouteToTheHandlers) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    auto* rec = MakeImage(canvas, {0, 0})->AddComponent<Recorder>();
    StepFrame();
    Input::BeginTouch(0, {960, 540});
    StepFrame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));
    Input::MoveTouch(0, {965, 545});  // within 10 px: no drag yet
    StepFrame();
    // 15 px from the press point, so the begin and the first drag both arrive in this frame.
    Input::MoveTouch(0, {975, 540});
    StepFrame();
    Input::MoveTouch(0, {1300, 540});  // leaving the image keeps the drag going
    StepFrame();
    Input::EndTouch(0);
    StepFrame();
    // The image's right edge is at 1060, so the release at 1300 gives no click, but the pressed
    // and dragged object still gets its up and then its end.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(rec->lastPosition, Vector2(1300, 540));

    rec->events.clear();
    Input::BeginTouch(0, {960, 540});
    StepFrame();
    Input::EndTouch(0);
    StepFrame();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
    // The release frame still counts the finger as over the image; the next frame, without the
    // finger, clears it.
    StepFrame();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
}

TEST_F(UiTest, OddSequencesSendNothingWrongAndNeverCrash) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    auto* imageGo = MakeImage(canvas, {0, 0});
    auto* rec = imageGo->AddComponent<Recorder>();
    StepFrame();
    // A drag that began outside any graphic reaches nobody, even over the image.
    Input::BeginTouch(0, {10, 10});
    StepFrame();
    Input::MoveTouch(0, {960, 540});
    StepFrame();
    Input::EndTouch(0);
    StepFrame();
    // The press found no handler, so the record holds no press or drag target for the later move
    // and release to reach.
    EXPECT_TRUE(rec->events.empty());
    // A raw frame whose touch ends without ever beginning.
    Input::SetNextFrameTouches({{4, TouchPhase::Ended, {960, 540}, {}}});
    StepFrame();
    // Finger 4 gets a new record with empty handles. The release does hit the image, but without a
    // pressed object there is neither up nor click.
    EXPECT_TRUE(rec->events.empty());
    // The pressed handler is destroyed before the finger lifts.
    Input::BeginTouch(1, {960, 540});
    StepFrame();
    // The record of finger 1 still refers to this object, so the move and the release below must
    // cope with a target that is gone.
    Object::Destroy(imageGo);
    Input::MoveTouch(1, {1000, 540});
    StepFrame();
    Input::EndTouch(1);
    StepFrame();
    EXPECT_TRUE(logs().OfType(LogType::Exception).empty());
    // Disabled event system: nothing at all.
    auto* rec2 = MakeImage(canvas, {0, 0})->AddComponent<Recorder>();
    EventSystem::current()->SetEnabled(false);
    Input::BeginTouch(2, {960, 540});
    StepFrame();
    EXPECT_TRUE(rec2->events.empty());
}

// A button whose press starts a match mode, which turns multi-touch off.
struct SingleTouchOnPress : Behaviour, IPointerDownHandler {
    int presses = 0;
    void OnPointerDown(PointerEventData&) override {
        ++presses;
        // This runs inside the touch loop of Process, which reads the touch count again before its
        // next step.
        Input::multiTouchEnabled(false);
    }
};

TEST_F(UiTest, AHandlerTurningMultiTouchOffMidFrameEndsThePassAtTheFirstTouch) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    auto* button = MakeImage(canvas, {0, 0})->AddComponent<SingleTouchOnPress>();
    auto* other = MakeImage(canvas, {600, 0}, "other")->AddComponent<Recorder>();
    Input::multiTouchEnabled(true);
    StepFrame();
    // Finger 1 holds the other image while finger 0 presses the button.
    Input::BeginTouch(0, {960, 540});
    // The other image is centred at 960 + 600 = 1560, so this touch would press it if the pass
    // went on.
    Input::BeginTouch(1, {1560, 540});
    StepFrame();
    EXPECT_EQ(button->presses, 1);
    EXPECT_TRUE(other->events.empty());  // its touch is no longer seen
    EXPECT_TRUE(logs().OfType(LogType::Exception).empty());
    Input::EndTouch(0);
    Input::EndTouch(1);
    StepFrame();
    // The setting belongs to Input and not to this test's objects, so it is turned back on for the
    // tests that follow.
    Input::multiTouchEnabled(true);
}

TEST_F(UiTest, HitsGoBySortingOrderThenLastDrawnAndBubbleToHandlers) {
    MakeEventSystem();
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(5);
    auto* lowRec = MakeImage(low, {0, 0})->AddComponent<Recorder>();
    // On the high canvas: a handler parent whose child graphic takes the hit, then a second
    // graphic drawn later on top of it without any handler (it blocks, nothing bubbles to it).
    auto* parent = MakeImage(high, {300, 0}, "parent");
    // With the parent's own graphic out of the hit test, its handler can only be reached by
    // walking up from the child.
    parent->GetComponent<Image>()->raycastTarget = false;
    auto* parentRec = parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    child->AddComponent<Image>();
    auto* over = MakeImage(high, {0, 0}, "over");
    StepFrame();
    // The child is centred on its parent at 1260, clear of the "over" image, which ends at 1060.
    Input::BeginTouch(0, {960 + 300, 540});
    StepFrame();
    EXPECT_EQ(parentRec->events, std::vector<std::string>{"down"});
    // At the centre "over" wins with order 5 against 0. No object up its chain handles the press,
    // and the event is dropped and not passed on to the canvas below.
    Input::BeginTouch(1, {960, 540});
    StepFrame();
    EXPECT_TRUE(lowRec->events.empty());  // covered by "over"
    // Once it is no longer a raycast target, the same point reaches the low canvas.
    over->GetComponent<Image>()->raycastTarget = false;
    Input::EndTouch(1);
    StepFrame();
    StepFrame();
    Input::BeginTouch(1, {960, 540});
    StepFrame();
    EXPECT_EQ(lowRec->events, std::vector<std::string>{"down"});
    // Mouse only when no touches.
    Input::EndTouch(0);
    Input::EndTouch(1);
    // One frame delivers the releases, and the next leaves the touches behind so that the mouse is
    // read again.
    StepFrames(2);
    // Drops the events of finger 1, including the up and click from its release, so that only the
    // mouse's remain.
    lowRec->events.clear();
    Input::SetMousePosition({960, 540});
    Input::SetMouseButton(0, true);
    StepFrame();
    Input::SetMouseButton(0, false);
    StepFrame();
    EXPECT_EQ(lowRec->events, (std::vector<std::string>{"down", "up", "click"}));
    // The default id is the mouse, which stays over the image after its button is up.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
