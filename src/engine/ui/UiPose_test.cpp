// One pose for UI objects: a Transform and its rectangle are views of the same state; rotation and
// scale reach drawing, hits and children; re-parenting with the world position kept keeps the
// drawn place.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiPose : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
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
    // A canvas scaled 2: 960 × 540 canvas units on the 1920 × 1080 screen.
    Canvas* MakeCanvas() {
        auto* go = GameObject::Create("canvas");
        go->AddComponent<RectTransform>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {960, 540};
        auto* c = go->AddComponent<Canvas>();
        go->AddComponent<GraphicRaycaster>();
        return c;
    }
    RectTransform* MakeRect(Transform* parent, const char* name, Vector2 at, Vector2 size, bool image = true) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<RectTransform>();
        r->sizeDelta = size;
        r->anchoredPosition = at;
        if (image) go->AddComponent<Image>();
        return r;
    }
    static GameObject* Hit(Canvas* canvas, Vector2 screen) {
        std::vector<RaycastResult> hits;
        canvas->GetComponent<GraphicRaycaster>()->Raycast(screen, hits);
        return hits.empty() ? nullptr : hits.back().gameObject;  // the last drawn is on top
    }

private:
    int savedW_ = 0, savedH_ = 0;
};

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// A corner-anchored control: its local position is the anchor point plus the anchored position;
// writing the local or world position moves the anchored position and the reverse; world
// positions are screen pixels (the root canvas sits at the screen's middle with its scale).
TEST_F(UiPose, TransformAndAnchoredPositionAreOneState) {
    Canvas* canvas = MakeCanvas();
    EXPECT_EQ(canvas->transform()->position(), Vector3(960, 540, 0));
    EXPECT_EQ(canvas->transform()->lossyScale(), Vector3(2, 2, 2));
    RectTransform* icon = MakeRect(canvas->transform(), "icon", {-80, -80}, {100, 100});
    icon->anchorMin = icon->anchorMax = {1, 1};
    Transform* t = icon->transform();
    EXPECT_EQ(t->localPosition(), Vector3(480 - 80, 270 - 80, 0));
    EXPECT_EQ(t->position(), Vector3(960 + 2 * 400, 540 + 2 * 190, 0));
    ExpectNear(icon->DrawnScreenCentre(), {1760, 920});

    t->SetLocalPosition({0, 0, 5});
    ExpectNear(icon->anchoredPosition, {-480, -270});
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 5));

    t->SetPosition({960 + 2 * 10, 540 + 2 * 20, 5});
    ExpectNear(icon->anchoredPosition, {-470, -250});
    ExpectNear(icon->DrawnScreenCentre(), {980, 580});

    EXPECT_EQ(t->localPosition().z, 2.5f);  // the canvas's scale applies to z as well
    icon->anchoredPosition = {-100, -50};
    EXPECT_EQ(t->localPosition(), Vector3(380, 220, 2.5f));
    EXPECT_EQ(t->position(), Vector3(960 + 760, 540 + 440, 5));
    EXPECT_EQ(Hit(canvas, {1720, 980}), icon->gameObject());

    // The parent's size moves the anchor point, and the control with it: its anchored
    // position stays.
    RectTransform* panel = MakeRect(canvas->transform(), "panel", {0, 0}, {400, 300}, false);
    RectTransform* corner = MakeRect(panel->transform(), "corner", {-10, -10}, {20, 20});
    corner->anchorMin = corner->anchorMax = {1, 1};
    ExpectNear(corner->DrawnScreenCentre(), {960 + 2 * 190, 540 + 2 * 140});
    panel->sizeDelta = {600, 300};
    ExpectNear(corner->DrawnScreenCentre(), {960 + 2 * 290, 540 + 2 * 140});
    ExpectNear(corner->anchoredPosition, {-10, -10});
}

// Scale and rotation of a Transform reach what is drawn, the hits and every child; a scale of
// zero draws nothing and takes no hit.
TEST_F(UiPose, ScaleAndRotationApplyToDrawingHitsAndChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas->transform(), "box", {0, 0}, {100, 100});
    RectTransform* child = MakeRect(box->transform(), "child", {25, 0}, {10, 10});
    // Unscaled: 200 × 200 pixels around the middle.
    Rect drawn = box->DrawnScreenRect();
    EXPECT_NEAR(drawn.width, 200, 1e-3f);
    EXPECT_EQ(Hit(canvas, {960 + 90, 540}), box->gameObject());

    box->transform()->SetLocalScale({0.5f, 0.5f, 1});
    drawn = box->DrawnScreenRect();
    EXPECT_NEAR(drawn.width, 100, 1e-3f);
    EXPECT_NEAR(drawn.x, 910, 1e-3f);
    EXPECT_EQ(Hit(canvas, {960 + 90, 540}), nullptr);
    EXPECT_EQ(Hit(canvas, {960 + 40, 540}), box->gameObject());
    // The child is scaled and moved with its parent: 25 canvas units are 25 pixels now.
    ExpectNear(child->DrawnScreenCentre(), {960 + 25, 540});
    EXPECT_NEAR(child->DrawnScreenRect().width, 10, 1e-3f);
    EXPECT_EQ(Hit(canvas, {960 + 25, 540}), child->gameObject());

    // Turned a quarter: the child swings above the middle.
    box->transform()->SetLocalScale({1, 1, 1});
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(child->DrawnScreenCentre(), {960, 540 + 50});
    EXPECT_EQ(Hit(canvas, {960, 540 + 50}), child->gameObject());
    // Turned 45°: the square's corner region is off it, its diagonal reach is on it.
    box->transform()->SetLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(Hit(canvas, {960 + 95, 540 + 95}), nullptr);
    EXPECT_EQ(Hit(canvas, {960, 540 + 135}), box->gameObject());
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {960, 540 + 2 * 50}, nullptr, &local));
    EXPECT_NEAR(local.x, 50 * 0.70710678f, 1e-3f);
    EXPECT_NEAR(local.y, 50 * 0.70710678f, 1e-3f);

    // A digit hidden by scale 0 is drawn with no area and takes no hit.
    box->transform()->SetLocalEulerAngles({0, 0, 0});
    box->transform()->SetLocalScale({0, 0, 0});
    drawn = box->DrawnScreenRect();
    EXPECT_EQ(drawn.width, 0);
    EXPECT_EQ(drawn.height, 0);
    EXPECT_EQ(Hit(canvas, {960, 540}), nullptr);
}

// Re-parenting with the world position kept keeps the drawn place (and the taps there); without
// it the anchored position is kept, so the control is laid out afresh in its new parent.
TEST_F(UiPose, ReparentingWithWorldPositionKeptKeepsTheDrawnPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* menu = MakeRect(canvas->transform(), "menu", {0, 0}, {0, 0}, false);
    menu->anchorMin = {0, 0};
    menu->anchorMax = {1, 1};
    RectTransform* button = MakeRect(menu->transform(), "button", {-160, 140}, {120, 60});
    const Vector2 centre = button->DrawnScreenCentre();
    ExpectNear(centre, {960 - 320, 540 + 280});
    // A small, moved, scaled layer: the button keeps its place on the screen.
    RectTransform* layer = MakeRect(canvas->transform(), "layer", {100, -50}, {100, 100}, false);
    layer->transform()->SetLocalScale({1.5f, 1.5f, 1});
    button->transform()->SetParent(layer->transform(), true);
    ExpectNear(button->DrawnScreenCentre(), centre);
    EXPECT_EQ(Hit(canvas, centre), button->gameObject());
    // And back again.
    button->transform()->SetParent(menu->transform(), true);
    ExpectNear(button->DrawnScreenCentre(), centre);
    ExpectNear(button->anchoredPosition, {-160, 140});
    // Without the world position kept: the anchored position stays and the layer's pose applies.
    button->transform()->SetParent(layer->transform(), false);
    ExpectNear(button->anchoredPosition, {-160, 140});
    ExpectNear(button->DrawnScreenCentre(), {960 + 200 + 1.5f * 2 * -160, 540 - 100 + 1.5f * 2 * 140});
}

}  // namespace
