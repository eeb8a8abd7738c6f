#pragma once
// Switches the inventory between its tab lists and the weapon preview that replaces them when a
// weapon card is clicked.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class SlotsField;

class InventoryPreviewController : public engine::Behaviour {
public:
    engine::GameObject* _closeButton = nullptr;
    engine::GameObject* _tabsFields = nullptr;
    engine::GameObject* _gunPanel = nullptr;
    engine::GameObject* _skinPreview = nullptr;
    engine::GameObject* _gunPreview = nullptr;

    // Hides the skin preview and the gun preview.
    void OnTabChanged(SlotsField* field);
    // A weapon card was clicked: the gun preview and its close button in place of the lists.
    void OnSelectCard();
    // The close button (and the screen's close): the lists again.
    void OnInfoPanelClose();
    bool IsGunPreviewShown() const { return _gunPreviewShown; }

private:
    bool _gunPreviewShown = false;
};

}  // namespace Tolvern
