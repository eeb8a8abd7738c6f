#pragma once
// The inventory's tabs (body skins, head skins, weapons, paints): choosing one turns its label
// and button, plays the tab sound and puts its list into the screen's scroll view.
#include "engine/events/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

class CardGrid;
class ShopTab;
class SlotFields;
class SlotsField;
class SoundHolder;

class ShopTabs : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;
    ShopTab* _bodyTab = nullptr;
    ShopTab* _headTab = nullptr;
    ShopTab* _gunTab = nullptr;
    ShopTab* _paintTab = nullptr;
    SlotFields* _slotFields = nullptr;
    engine::SpriteRef _yellowSprite;   // a tab that can be chosen
    engine::SpriteRef _blockedSprite;  // the chosen tab
    ShopTab* _currenTab = nullptr;

    ShopTab* CurrentTab() const { return _currenTab; }

    void OpenSkinTab();
    // The menu's weapon shortcut calls it right after opening the screen.
    void OpenWeaponTab();
    void SelectTab(ShopTab* tab);
    void ChangeButtonStateVisual(engine::Image* image, bool isActive);
};

class ShopTab : public engine::Behaviour {
public:
    engine::Color _defaultColor = engine::Color::white;
    engine::Color _selectColor = engine::Color::white;
    engine::Text* _tabText = nullptr;
    CardGrid* _cardGrid = nullptr;  // the weapon tab only
    SlotsField* _slotsField = nullptr;

    SlotsField* GetSlotsField() const { return _slotsField; }

    // The select colour; the weapon tab refreshes its cards.
    void SelectTab();
    void UnSelectTab();
    void CloseGunPreviewPanel() {}
};

// A tab button's click: chooses its tab while the button is interactable.
class TabHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    ShopTabs* _tabs = nullptr;
    ShopTab* _tab = nullptr;
    engine::SceneEvent<> OnClick;  // not read

    bool IsInteractible() const;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // For scene wiring: chooses the tab whatever the button's state.
    void SelectTab();
    void OnPointerClick() { SelectTab(); }
};

}  // namespace Tolvern
