#pragma once
// Keeps only the hero-way items near the viewport's centre active: bound to the track's scroll
// view, it shows the buttons and separators of the five items around the centre and hides the
// two on either side beyond them.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class BattlePass;
class BattlePassView;

class UIItemCulling : public engine::Behaviour {
public:
    BattlePassView* _battlePassView = nullptr;
    BattlePass* _battlePass = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::CanvasScaler* _canvasScaler = nullptr;

    // The scroll view's change.
    void OnChangeSubscribe(engine::Vector2 position);
    // The item at the viewport's centre.
    int FocusItem() const;
};

}  // namespace Tolvern
