/*
 * Converts the scroll content's offset into an item index and switches the items around it on or
 * off. A scroll change touches only a nine-item window, so items farther away keep the state they
 * had.
 */
#include "economy/heroway/UIItemCulling.h"

#include <cmath>

#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

int UIItemCulling::FocusItem() const {
    const float referenceWidth = _canvasScaler ? _canvasScaler->referenceResolution.x : 1920;
    const float contentX = _content ? std::fabs(_content->anchoredPosition.x) : 0;
    const float barX = _battlePassView ? _battlePassView->BarXPosition() : 0;
    // With a 1920 reference width, content at x -1000, the bar at 0 and parts 400 wide: (1000 +
    // 960 - 0) / 400 = 4.9, so item 5.
    const float width = _battlePassView ? _battlePassView->WidthPartRect() : 1;
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint((contentX + referenceWidth * 0.5f - barX) / width));
}

void UIItemCulling::OnChangeSubscribe(engine::Vector2) {
    if (!_battlePass) return;
    const int f = FocusItem();
    const int count = _battlePass->BattlePassItemsLenght();
    // For f = 10 this visits 5 to 13: items 7 to 11 are shown, 5, 6, 12 and 13 hidden.
    for (int i = f - 5; i <= f + 3; ++i) {
        if (i < 0 || i >= count) continue;
        const bool on = i >= f - 3 && i <= f + 1;
        BattlePassItem* item = _battlePass->GetBattlePassItem(i);
        // A reward lifted out of the track (the menu tutorial's highlight) is not the track's
        // to hide.
        const bool inTrack = !item->Revards || !_content || item->Revards->transform()->parent() == _content->transform();
        if (inTrack) Show(item->Revards, on);
        Show(item->SeparatorOnScene, on);
    }
}

}  // namespace Tolvern
