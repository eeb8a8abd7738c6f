/*
 * Places UI children by hand and sizes the content rectangle around them. The grid and the stacks
 * each measure the children, write the content size, then write positions and raise
 * OnContentSizeChanged, so listeners see the finished layout. The card layout works one item at a
 * time instead: AddItem picks a row from a running index, and that row shifts its items to make
 * room. Child order decides every position, and most null rectangles are either skipped or
 * measured as zero.
 */
#include "ui/kit/Layouts.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

namespace {

engine::RectTransform* RectOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}
engine::RectTransform* Child(engine::Transform* parent, int i) {
    return RectOf(parent->GetChild(i));
}
bool Counted(engine::Transform* child) {
    return !child->gameObject()->GetComponent<NoLayout>();
}
bool Active(engine::Transform* child) {
    return child->gameObject()->activeSelf();
}
// Rounds up so that a partly filled line still gets its space: 5 over 2 gives 3, and 0 over 2
// gives 0. The divisor must not be 0, since the result would have no int value.
int CeilDiv(int n, int d) {
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(d)));
}
engine::Vector2 SizeOf(engine::RectTransform* r) {
    return r ? r->sizeDelta : engine::Vector2(0, 0);
}

}  // namespace

void CustomGridLayoutGroup::Awake() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
}

// Rebuilds _cells with one entry per child, hidden and marked ones included, so that an entry's
// index is also the child's index. The return value counts only children that are both active and
// unmarked. Each relayout calls this first, because the stored pointers describe the children of
// that moment only.
int CustomGridLayoutGroup::Survey() {
    engine::Transform* t = transform();
    _cells.clear();
    int n = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        Cell cell{RectOf(c), Counted(c), Active(c)};
        n += cell.counted && cell.active;
        _cells.push_back(cell);
    }
    return n;
}

// The number of columns comes from the counted children, but a child's slot comes from its index
// among all children, so a hidden or marked child leaves a gap. The content width uses the first
// child's width for every column while each child is placed by its own size, so the two agree when
// the children are equally large.
void CustomGridLayoutGroup::SetRectTransformContentSize() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
    const int n = Survey();
    const int count = static_cast<int>(_cells.size());
    // Without children there is no first cell to measure: the content keeps its size and the event
    // is not raised.
    if (count == 0) return;
    const engine::Vector2 first = SizeOf(_cells[0].rect);
    const int columns = CeilDiv(n, _row);
    if (_content)
        _content->sizeDelta = {_horizontalOffset + columns * first.x + columns * _horizontalSpace, _content->sizeDelta.y};
    // With every child hidden or marked, columns is 0. The test on it prevents a division by zero
    // below, and the event is still raised with the width down to the offset.
    for (int i = 0; i < count && columns > 0; ++i) {
        const Cell& c = _cells[i];
        if (!c.active || !c.counted || !c.rect) continue;
        // With 3 columns, index 5 gives row 1 and column 2.
        const int r = i / columns, col = i - r * columns;
        const engine::Vector2 size = c.rect->sizeDelta;
        c.rect->anchoredPosition = {_horizontalOffset + col * (size.x + _horizontalSpace),
                                    _verticalOffset - r * (size.y + _verticalSpace)};
    }
    OnContentSizeChanged.Raise();
}

void CustomGridLayoutGroup::SetRectTransformContentSizeColumn() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
    const int n = Survey();
    const int count = static_cast<int>(_cells.size());
    if (count == 0) return;
    // One cell size serves all children here, so the spacing stays even whatever their own sizes
    // are.
    const engine::Vector2 cell = _isUseCustomCardSize ? _customCardSize : SizeOf(_cells[0].rect);
    // The height follows the active, unmarked children: 5 of them in 2 columns make 3 rows, which
    // at 40 high with 6 between come to 138.
    const int rows = CeilDiv(n, _column);
    if (_content) _content->sizeDelta = {_content->sizeDelta.x, rows * cell.y + rows * _verticalSpace};
    for (int i = 0; i < count; ++i) {
        const Cell& c = _cells[i];
        if (!c.counted || !c.rect) continue;
        const int r = i / _column, col = i % _column;
        c.rect->anchoredPosition = {_horizontalOffset + col * (cell.x + _horizontalSpace),
                                    _verticalOffset - r * (cell.y + _verticalSpace)};
    }
    OnContentSizeChanged.Raise();
}

void CustomHorizontalLayoutGroup::Awake() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
}

// The first pass adds up the width, the second places the children with a running x. With offset
// 5, space 10, finish offset 20 and two active children 100 wide, the content is 5 + 2 x 110 + 20
// = 245 and the children stand at 5 and 115.
void CustomHorizontalLayoutGroup::SetRectTransformContentSize() {
    // Laid out before its first activation, the group sizes itself all the same.
    if (!_content) _content = gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* t = transform();
    const int count = t->childCount();
    float w = _offset;
    for (int i = 0; i < count; ++i)
        if (Active(t->GetChild(i))) w += SizeOf(Child(t, i)).x + _space;
    if (_content) _content->sizeDelta = {w + _finishOffset, _content->sizeDelta.y};
    // Read from the first child even if that one is hidden, and before the loop moves anything.
    const float y0 = count > 0 ? t->GetChild(0)->localPosition().y : 0;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        engine::Transform* c = t->GetChild(i);
        if (!Active(c)) continue;
        c->SetLocalPosition({x + _offset, _isNeedSaveTheHeight ? y0 : c->localPosition().y, 0});
        x += SizeOf(RectOf(c)).x + _space;
    }
    OnContentSizeChanged.Raise();
}

void CustomVerticalLayoutGroup::Awake() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
}

// Works like the horizontal stack but runs downwards, so y falls with each active child. Two
// children 50 high at half scale, with offset 4 and space 2, give a content height of 4 + 2 x 27 =
// 58 and positions -4 and -56.
void CustomVerticalLayoutGroup::SetRectTransformContentSize() {
    // Laid out before its first activation, the group sizes itself all the same.
    if (!_content) _content = gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* t = transform();
    const int count = t->childCount();
    float h = _offset;
    for (int i = 0; i < count; ++i) {
        engine::Transform* c = t->GetChild(i);
        if (Active(c)) h += _space + SizeOf(RectOf(c)).y * c->localScale().x;
    }
    if (_content) _content->sizeDelta = {_content->sizeDelta.x, h + _finishOffset};
    const float x0 = count > 0 ? t->GetChild(0)->localPosition().x : 0;
    float y = 0;
    for (int i = 0; i < count; ++i) {
        engine::Transform* c = t->GetChild(i);
        if (!Active(c)) continue;
        c->SetLocalPosition({_isNeedSaveTheWidth ? x0 : c->localPosition().x, y - _offset, 0});
        y -= SizeOf(RectOf(c)).y + _space;
    }
    OnContentSizeChanged.Raise();
}

void LayoutSizeGroup::Awake() {
    _content = gameObject()->GetComponent<engine::RectTransform>();
}

// Relies on _content being set already, normally by Awake; while it is null the call changes
// nothing.
void LayoutSizeGroup::SetContentSize() {
    engine::Transform* t = transform();
    int n = 0;
    for (int i = 0; i < t->childCount(); ++i)
        if (Active(t->GetChild(i))) ++n;
    if (_content) _content->sizeDelta = {_itemWeightSize * n, _content->sizeDelta.y};
}

// Keeps the row centred by moving the present items left by half a spacing and putting the new one
// a full spacing after the last. At spacing 100 the positions go from 0 to -50, 50 and then to
// -100, 0, 100.
void AnimationHorizontalLayout::SetItemActivation(engine::Transform* item) {
    engine::Transform* row = transform();
    const int count = row->childCount();
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            engine::Transform* c = row->GetChild(i);
            engine::Vector3 p = c->localPosition();
            c->SetLocalPosition({p.x - _spacing / 2, p.y, p.z});
        }
        // Must be read after the shift, to get the moved position, and before SetParent, while the
        // last child is still an old item.
        const engine::Vector3 last = row->GetChild(count - 1)->localPosition();
        item->SetParent(row, false);
        item->SetLocalPosition({last.x + _spacing, last.y, last.z});
    } else {
        item->SetParent(row, false);
        item->SetLocalPosition({0, 0, 0});
    }
}

int AnimationHorizontalLayout::ActiveNext() {
    engine::Transform* row = transform();
    for (int i = 0; i < row->childCount(); ++i) {
        engine::GameObject* go = row->GetChild(i)->gameObject();
        if (!go->activeSelf()) {
            go->SetActive(true);
            return i;
        }
    }
    return -1;
}

engine::GameObject* AnimationGroupLayout::UpperHorizontalLayout() const {
    return _upperHorizontalLayout ? _upperHorizontalLayout->gameObject() : nullptr;
}
engine::GameObject* AnimationGroupLayout::BottomHorizontalLayout() const {
    return _bottomHorizontalLayout ? _bottomHorizontalLayout->gameObject() : nullptr;
}

// Restarts the count only; items already in the rows stay there.
void AnimationGroupLayout::PrepareToGrouping(int maxItems) {
    _maxItems = maxItems;
    _actualIndex = 0;
}

void AnimationGroupLayout::AddItem(engine::Transform* item) {
    if (_actualIndex >= _maxItems || !item) return;
    if (AnimationHorizontalLayout* row = CurrentRow()) row->SetItemActivation(item);
    // Advances even when the chosen row is null, so the split holds: with a maximum of 5, indices
    // 0 to 2 go up and 3 to 4 go down.
    _actualIndex += 1;
}

void AdaptiveScreenScaler::Awake() {
    Apply();
}
void AdaptiveScreenScaler::OnEnable() {
    Apply();
}
// Looks the scaler up again on each call until one is found. A screen size that changes while the
// object stays enabled is picked up at the next enable.
void AdaptiveScreenScaler::Apply() {
    if (!_canvasScaler) _canvasScaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (_canvasScaler)
        _canvasScaler->referenceResolution = {static_cast<float>(engine::Screen::width),
                                              static_cast<float>(engine::Screen::height)};
}

void CategoriesSelectorView::Start() {
    engine::Debug::Log("Groups");
}

}  // namespace Tolvern
