/*
 * Checks the layouts by building small object trees, running one relayout and comparing the
 * content size and child positions with sums written out by hand. MakeGroup builds a root with
 * equally sized children for the grid, the stacks and the sizer, while the card and scaler tests
 * build their own objects. Hidden children appear in several tests, because each layout treats
 * them in its own way. The expected values keep offset, size and spacing as separate terms, so a
 * failure shows which part moved.
 */
#include "ui/kit/Layouts.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class LayoutTest : public engine::testing::EngineTest {
protected:
    // Builds a root holding the group and its children, each 100 x 50 unless told otherwise. The
    // content starts at 0 x 0, so a size found there afterwards was written by the layout.
    template <class Group>
    Group* MakeGroup(int children, Vector2 childSize = {100, 50}) {
        GameObject* root = GameObject::Create("Group");
        // Added before the group, because LayoutSizeGroup looks its rectangle up only in Awake.
        root->AddComponent<RectTransform>()->sizeDelta = {0, 0};
        auto* group = root->AddComponent<Group>();
        for (int i = 0; i < children; ++i) {
            GameObject* child = GameObject::Create("Child" + std::to_string(i));
            child->transform()->SetParent(root->transform(), false);
            child->AddComponent<RectTransform>()->sizeDelta = childSize;
        }
        return group;
    }
    static RectTransform* ChildRect(engine::Behaviour* group, int i) {
        return group->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>();
    }
    static RectTransform* Content(engine::Behaviour* group) { return group->gameObject()->GetComponent<RectTransform>(); }
};

TEST_F(LayoutTest, GridRowModeFillsRowsOfCeilColumnsAndLeavesHiddenCellsEmpty) {
    auto* grid = MakeGroup<CustomGridLayoutGroup>(6);
    grid->_row = 2;
    grid->_horizontalOffset = 10;
    grid->_verticalOffset = -5;
    grid->_horizontalSpace = 4;
    grid->_verticalSpace = 6;
    grid->transform()->GetChild(2)->gameObject()->SetActive(false);  // 5 active: 3 columns
    int raised = 0;
    grid->OnContentSizeChanged.Add([&] { ++raised; });
    grid->SetRectTransformContentSize();
    // Each column brings its own space, the last one included: 10 + 300 + 12 = 322.
    EXPECT_FLOAT_EQ(Content(grid)->sizeDelta.x, 10 + 3 * 100 + 3 * 4);
    EXPECT_EQ(ChildRect(grid, 1)->anchoredPosition, Vector2(10 + 104, -5));
    EXPECT_EQ(ChildRect(grid, 2)->anchoredPosition, Vector2(0, 0));  // hidden: not placed
    // Index 3 over 3 columns starts row 1, one cell height and one space down (50 + 6). The hidden
    // child at index 2 still used up its slot in row 0; otherwise this one would have moved up.
    EXPECT_EQ(ChildRect(grid, 3)->anchoredPosition, Vector2(10, -5 - 56));
    EXPECT_EQ(ChildRect(grid, 5)->anchoredPosition, Vector2(10 + 2 * 104, -5 - 56));
    EXPECT_EQ(raised, 1);

    // Column mode: the hidden child still takes its cell; the custom size sets the cells.
    grid->_column = 2;
    // The custom size differs from the children's 100 x 50, so the sums below fail if the
    // children's own size is used.
    grid->_isUseCustomCardSize = true;
    grid->_customCardSize = {80, 40};
    grid->SetRectTransformContentSizeColumn();
    EXPECT_FLOAT_EQ(Content(grid)->sizeDelta.y, 3 * 40 + 3 * 6);  // ceil(5 / 2) rows
    EXPECT_EQ(ChildRect(grid, 2)->anchoredPosition, Vector2(10, -5 - 46));
    // Index 5 in 2 columns is row 2, column 1, which gives x = 10 + 84 = 94 and y = -5 - 92 = -97.
    EXPECT_EQ(ChildRect(grid, 5)->anchoredPosition, Vector2(10 + 84, -5 - 2 * 46));
    EXPECT_EQ(raised, 2);
}

// With both children marked the count is 0, which also covers the case of zero columns: the width
// falls to the bare offset of 7 and no slot is computed. In column mode zero rows give a height of
// 0.
TEST_F(LayoutTest, MarkedChildrenAreNeitherCountedNorPlaced) {
    auto* grid = MakeGroup<CustomGridLayoutGroup>(2);
    grid->_horizontalOffset = 7;
    for (int i = 0; i < 2; ++i) grid->transform()->GetChild(i)->gameObject()->AddComponent<NoLayout>();
    // A position the layout would not produce, so that any placement of the marked child would
    // show.
    ChildRect(grid, 0)->anchoredPosition = {1, 1};
    grid->SetRectTransformContentSize();
    EXPECT_FLOAT_EQ(Content(grid)->sizeDelta.x, 7);
    grid->SetRectTransformContentSizeColumn();
    EXPECT_FLOAT_EQ(Content(grid)->sizeDelta.y, 0);
    EXPECT_EQ(ChildRect(grid, 0)->anchoredPosition, Vector2(1, 1));
}

TEST_F(LayoutTest, StacksPlaceActiveChildrenInOrder) {
    auto* row = MakeGroup<CustomHorizontalLayoutGroup>(3);
    row->_offset = 5;
    row->_space = 10;
    row->_finishOffset = 20;
    row->_isNeedSaveTheHeight = true;
    // The first and last child get different heights, so the 7 expected for the last one can only
    // come from the first.
    row->transform()->GetChild(0)->SetLocalPosition({0, 7, 0});
    row->transform()->GetChild(2)->SetLocalPosition({0, -3, 0});
    row->transform()->GetChild(1)->gameObject()->SetActive(false);
    row->SetRectTransformContentSize();
    EXPECT_FLOAT_EQ(Content(row)->sizeDelta.x, 5 + 2 * 110 + 20);
    // The hidden middle child takes no room: 5 + 100 + 10 = 115.
    EXPECT_EQ(row->transform()->GetChild(2)->localPosition(), engine::Vector3(115, 7, 0));
    // What is drawn and tapped (the anchored position) follows the same layout.
    EXPECT_EQ(row->transform()->GetChild(2)->GetComponent<engine::RectTransform>()->anchoredPosition.x, 115);

    // Content by scaled heights, spacing by full ones.
    auto* column = MakeGroup<CustomVerticalLayoutGroup>(2);
    column->_offset = 4;
    column->_space = 2;
    // Half scale separates the two rules: the content counts 25 for each child, while the second
    // child is placed by the full 50.
    for (int i = 0; i < 2; ++i) column->transform()->GetChild(i)->SetLocalScale({0.5f, 0.5f, 1});
    column->SetRectTransformContentSize();
    EXPECT_FLOAT_EQ(Content(column)->sizeDelta.y, 4 + 2 * (2 + 25));
    EXPECT_FLOAT_EQ(column->transform()->GetChild(1)->localPosition().y, -52 - 4);
    EXPECT_FLOAT_EQ(column->transform()->GetChild(1)->GetComponent<engine::RectTransform>()->anchoredPosition.y, -52 - 4);

    auto* sizer = MakeGroup<LayoutSizeGroup>(4);
    sizer->_itemWeightSize = 30;
    sizer->transform()->GetChild(3)->gameObject()->SetActive(false);
    // Three of the four children are active, at 30 each.
    sizer->SetContentSize();
    EXPECT_FLOAT_EQ(Content(sizer)->sizeDelta.x, 90);
}

// Six cards are offered against a maximum of 5: the first three go to the upper row, the next two
// to the bottom one, and the sixth is ignored.
TEST_F(LayoutTest, TwoRowCardsGrowFromTheCentreAndStopAtTheMaximum) {
    GameObject* root = GameObject::Create("Cards");
    auto* layout = root->AddComponent<AnimationGroupLayout>();
    layout->_upperHorizontalLayout = GameObject::Create("Upper")->AddComponent<AnimationHorizontalLayout>();
    layout->_bottomHorizontalLayout = GameObject::Create("Bottom")->AddComponent<AnimationHorizontalLayout>();
    layout->_upperHorizontalLayout->_spacing = 100;
    layout->_bottomHorizontalLayout->_spacing = 100;
    layout->PrepareToGrouping(5);
    for (int i = 0; i < 6; ++i) layout->AddItem(GameObject::Create("Card")->transform());
    engine::Transform* upper = layout->UpperHorizontalLayout()->transform();
    engine::Transform* bottom = layout->BottomHorizontalLayout()->transform();
    // The counts are asserted, not merely expected, because the lines after them index into the
    // children.
    ASSERT_EQ(upper->childCount(), 3);
    ASSERT_EQ(bottom->childCount(), 2);
    // Three cards at spacing 100 centre on the middle one; the two below stand half a spacing to
    // either side of the origin.
    EXPECT_FLOAT_EQ(upper->GetChild(0)->localPosition().x, -100);
    EXPECT_FLOAT_EQ(upper->GetChild(1)->localPosition().x, 0);
    EXPECT_FLOAT_EQ(upper->GetChild(2)->localPosition().x, 100);
    EXPECT_FLOAT_EQ(bottom->GetChild(0)->localPosition().x, -50);
    EXPECT_FLOAT_EQ(bottom->GetChild(1)->localPosition().x, 50);
    // Makes this the only hidden child: the first ActiveNext shows it and returns its index, and
    // the second finds nothing left.
    bottom->GetChild(1)->gameObject()->SetActive(false);
    EXPECT_EQ(layout->_bottomHorizontalLayout->ActiveNext(), 1);
    EXPECT_EQ(layout->_bottomHorizontalLayout->ActiveNext(), -1);
}

TEST_F(LayoutTest, ScalerTakesTheScreenResolution) {
    // The screen size is static and shared with other tests, so the destructor puts the old values
    // back when the test's scope ends.
    struct Keep {
        int w = engine::Screen::width, h = engine::Screen::height;
        ~Keep() { engine::Screen::width = w, engine::Screen::height = h; }
    } keep;
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<AdaptiveScreenScaler>();
    EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));
    // The new width alone does not reach the scaler. Switching the canvas off and on runs
    // OnEnable, which copies it.
    engine::Screen::width = 2400;
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_EQ(scaler->referenceResolution, Vector2(2400, 720));
}

}  // namespace
}  // namespace Tolvern
