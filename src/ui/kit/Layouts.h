#pragma once
// Hand-made layouts of UI children, run only when called (the economy screens call them when
// their contents change): a grid with a row and a column mode, horizontal and vertical stacks,
// a width-by-count sizer, a marker that keeps a child out of the grid, a two-row card layout
// that grows from the centre, and a scaler that gives the canvas the screen's resolution.
// Coordinates are anchored or local positions and size deltas in canvas units; y grows
// upwards, so rows and stacked items go down with negative y.
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tolvern {

class CustomLayoutGroup : public engine::Behaviour {
public:
    engine::Event<> OnContentSizeChanged;  // at the end of each relayout
    virtual void SetRectTransformContentSize() = 0;
};

// A grid child that carries it is neither counted nor placed.
class NoLayout : public engine::Behaviour {};

class CustomGridLayoutGroup : public CustomLayoutGroup {
public:
    float _horizontalOffset = 0, _verticalOffset = 0;
    bool _isUseCustomCardSize = false;
    engine::Vector2 _customCardSize{0, 0};
    float _horizontalSpace = 0, _verticalSpace = 0;
    int _row = 1;     // rows in row mode (above 0)
    int _column = 1;  // cells per row in column mode (above 0)
    engine::RectTransform* _content = nullptr;

    void Awake() override;
    // Row mode: columns = ceil(counted / rows); only active, counted children are placed.
    void SetRectTransformContentSize() override;
    // Column mode: every child without the marker takes its cell, shown or not.
    void SetRectTransformContentSizeColumn();

private:
    struct Cell {
        engine::RectTransform* rect;
        bool counted;  // no marker
        bool active;
    };
    // The children as one pass found them (kept to reuse its storage).
    int Survey();
    std::vector<Cell> _cells;
};

class CustomHorizontalLayoutGroup : public CustomLayoutGroup {
public:
    float _offset = 0;
    float _space = 0;
    bool _isNeedSaveTheHeight = false;
    float _finishOffset = 0;
    engine::RectTransform* _content = nullptr;

    void Awake() override;
    void SetRectTransformContentSize() override;
};

class CustomVerticalLayoutGroup : public CustomLayoutGroup {
public:
    float _offset = 0;
    float _space = 0;
    bool _isNeedSaveTheWidth = false;
    float _finishOffset = 0;
    engine::RectTransform* _content = nullptr;

    void Awake() override;
    // The content is sized by scaled heights, the children spaced by unscaled ones.
    void SetRectTransformContentSize() override;
};

// Content width = width per item x active children.
class LayoutSizeGroup : public engine::Behaviour {
public:
    float _itemWeightSize = 0;
    engine::RectTransform* _content = nullptr;
    void Awake() override;
    void SetContentSize();
};

// One row of the two-row card layout: items added stay centred on the row's origin.
class AnimationHorizontalLayout : public engine::Behaviour {
public:
    engine::GameObject* _template = nullptr;  // read by nothing
    float _spacing = 0;

    void SetItemActivation(engine::Transform* item);
    // Shows the first hidden child and returns its index, or -1 when all are shown.
    int ActiveNext();
};

class AnimationGroupLayout : public engine::Behaviour {
public:
    int _maxItems = 0;
    bool _isThisScript = false;  // read by nothing
    AnimationHorizontalLayout* _upperHorizontalLayout = nullptr;
    AnimationHorizontalLayout* _bottomHorizontalLayout = nullptr;
    engine::GameObject* _cardPool = nullptr;
    int _actualIndex = 0;

    engine::GameObject* CardPool() const { return _cardPool; }
    engine::GameObject* UpperHorizontalLayout() const;
    engine::GameObject* BottomHorizontalLayout() const;
    int ItemsPerRow() const { return (_maxItems + 1) / 2; }
    AnimationHorizontalLayout* CurrentRow() const {
        return _actualIndex < ItemsPerRow() ? _upperHorizontalLayout : _bottomHorizontalLayout;
    }

    void PrepareToGrouping(int maxItems);
    // The upper row takes the first ceil(max / 2) items, the bottom row the rest; items past
    // the maximum are ignored.
    void AddItem(engine::Transform* item);
};

// Sets its canvas scaler's reference resolution to the screen's pixels when created and
// each time it is enabled.
class AdaptiveScreenScaler : public engine::Behaviour {
public:
    engine::CanvasScaler* _canvasScaler = nullptr;
    void Awake() override;
    void OnEnable() override;

private:
    void Apply();
};

class CategoriesSelectorView : public engine::Behaviour {
public:
    std::vector<engine::RectTransform*> _groups;
    engine::RectTransform* _content = nullptr;
    int _selectedIndex = 0;
    void Start() override;
    // Its per-physics-step check reads positions and changes nothing.
    void FixedUpdate() override {}
};

}  // namespace Tolvern
