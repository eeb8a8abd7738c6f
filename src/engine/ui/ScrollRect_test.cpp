#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class ScrollRectTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject* view = GameObject::Create("View");
        view->transform()->SetParent(canvasObject->transform(), false);
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->sizeDelta = {1000, 500};
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject* contentObject = GameObject::Create("Content");
        contentObject->transform()->SetParent(view->transform(), false);
        content = contentObject->AddComponent<RectTransform>();
        // Left edge on the view's left edge, 4000 wide.
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        content->sizeDelta = {4000, 500};
        scroll->content = content;
        changes = 0;
        scroll->onValueChanged.AddListener([this](Vector2 p) {
            ++changes;
            last = p;
        });
        StepFrame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
    Vector2 last;
};

// 0 with the content's left edge on the view's, 1 with its right edge there; setting it moves
// the content; reading it back gives the same.
TEST_F(ScrollRectTest, NormalizedPositionFollowsTheContent) {
    const struct {
        float x, normalized;
    } cases[] = {{0, 0}, {-3000, 1}, {-1500, 0.5f}, {-750, 0.25f}};
    for (const auto& c : cases) {
        content->anchoredPosition.x = c.x;
        EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, c.normalized);
        content->anchoredPosition.x = 123;
        scroll->SetNormalizedPosition({c.normalized, 0});
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, c.x);
    }
}

// After a fling the content glides on: velocity *= rate^dt per late update by the unscaled
// time (a time scale of 0 does not stop it), stopping below 1 unit/s, and it never leaves the
// view uncovered; each moving frame reports once.
TEST_F(ScrollRectTest, InertiaDeceleratesByTheRatePerUnscaledSecond) {
    content->anchoredPosition.x = -1000;
    StepFrame();
    changes = 0;
    SetTimeScale(0);
    scroll->velocity = {-600, 0};
    StepFrame(0.5);
    EXPECT_NEAR(scroll->velocity.x, -600 * std::pow(0.135f, 0.5f), 0.01f);
    EXPECT_NEAR(content->anchoredPosition.x, -1000 + scroll->velocity.x * 0.5f, 0.01f);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(last.x, scroll->normalizedPosition().x);
    StepFrames(60, 0.1);
    EXPECT_EQ(scroll->velocity.x, 0);
    const int moved = changes;
    StepFrames(5);
    EXPECT_EQ(changes, moved);  // still: no more reports
    // Toward the end it stops at the last position that covers the view.
    scroll->velocity = {-100000, 0};
    StepFrames(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -3000);
    EXPECT_EQ(scroll->velocity.x, 0);
    SetTimeScale(1);
}

// A drag moves the content on the scrolled axis only and gives it the drag's speed; without
// inertia it stops when the drag ends.
TEST_F(ScrollRectTest, DragsMoveTheContentAndLeaveItsSpeed) {
    for (bool inertia : {true, false}) {
        content->anchoredPosition = {-1000, 0};
        scroll->inertia = inertia;
        scroll->velocity = {0, 0};
        PointerEventData e;
        scroll->OnBeginDrag(e);
        for (int i = 0; i < 10; ++i) {
            scroll->DragBy({-10, 7});
            StepFrame();
        }
        scroll->OnEndDrag(e);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1100);
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
        StepFrame();
        if (inertia)
            EXPECT_LT(content->anchoredPosition.x, -1100);
        else
            EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1100);
    }
}

// The grid places the active children in rows of its column count from the top left.
TEST_F(ScrollRectTest, GridLaysOutActiveChildrenInRows) {
    GameObject* grid = GameObject::Create("Grid");
    grid->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    RectTransform* cells[5];
    for (auto*& cell : cells) {
        GameObject* go = GameObject::Create("Cell");
        go->transform()->SetParent(grid->transform(), false);
        cell = go->AddComponent<RectTransform>();
    }
    cells[1]->gameObject()->SetActive(false);
    layout->SetLayout();
    const Vector2 expected[] = {{50, -25}, {0, 0}, {160, -25}, {270, -25}, {50, -95}};
    for (int i = 0; i < 5; ++i) {
        if (i == 1) continue;
        EXPECT_EQ(cells[i]->anchoredPosition, expected[i]) << i;
        EXPECT_EQ(cells[i]->sizeDelta, Vector2(100, 50));
    }
    cells[1]->gameObject()->SetActive(true);
    StepFrame();  // the late update lays the grid out again
    EXPECT_EQ(cells[1]->anchoredPosition, Vector2(160, -25));
    EXPECT_EQ(cells[4]->anchoredPosition, Vector2(160, -95));
}

}  // namespace
}  // namespace engine
