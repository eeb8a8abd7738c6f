#pragma once
// One gun's card in the weapon tab: picture, level, card progress and the upgrade arrow for an
// open gun; the grey locked side with where the gun is found for a locked one.
#include <string>

#include "economy/inventory/OpenPlace.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "ui/localisation/FontLocalization.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class CardGrid;
class DynamicTextEvent;
class GunSO;
class LootInfoPanelView;
class LootSO;
class ShopCardAnimation;
class SoundHolder;

class ShopCard : public engine::Behaviour {
public:
    static constexpr const char* LVLLocalizationKeyName = "anywindow.lvl";

    SoundHolder* _sounds = nullptr;  // not read
    engine::Image* _itemImage = nullptr;
    engine::Image* _backGroundPanel = nullptr;
    engine::Image* _shine = nullptr;
    engine::GameObject* _upperShine = nullptr;
    OpenPlace _findInPlace = OpenPlace::LootBox;
    DynamicTextEvent* _name_T = nullptr;
    DynamicTextEvent* _openPlaceText = nullptr;
    engine::Text* _level_T = nullptr;
    engine::GameObject* _newIndicator = nullptr;
    engine::GameObject* _selectedToggleImage = nullptr;
    engine::GameObject* _selectedBackgroundPanel = nullptr;
    engine::GameObject* _progressPanel = nullptr;
    engine::RectTransform* _progressSlide = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Color _yellowSlide{1, 0.8f, 0, 1};
    engine::Color _greenSlide{0.3f, 0.85f, 0.2f, 1};
    engine::GameObject* _closedPanel = nullptr;
    // The image tinted by `_yellowSlide` / `_greenSlide` (the fill's own image when unset).
    engine::Image* _progressSlideImage = nullptr;

    void Init(CardGrid* grid, LootInfoPanelView* panel);
    void SetLootInfo(LootSO* loot);
    void SetSecretSide(LootSO* loot);
    void RefreshView();
    void OnLocalizationChange(Locale locale);
    // A player's click passes true: the preview panel opens first.
    void OnSelect(bool isSound);
    void OnUnselect();
    void OnEquip();
    void OnUnequip();

    LootSO* LootInfo() const { return _lootInfo; }
    ::Tolvern::GunSO* GunSO() const;
    bool IsSelected() const { return _isSelected; }
    CardGrid* Grid() const { return _cardGrid; }
    ShopCardAnimation* Animation() const { return _shopCardAnimation; }

    // The right offset of a fill showing `value` (a full fill sits 1.8 inside the right edge).
    static float FillRightOffset(float value);
    static void FilAmmount(engine::RectTransform* fill, float value);

protected:
    void Awake() override;
    void Start() override;

private:
    void ClosedView();
    void OpenView();
    bool IsExactCardLoot() const;

    ShopCardAnimation* _shopCardAnimation = nullptr;
    CardGrid* _cardGrid = nullptr;
    LootSO* _lootInfo = nullptr;
    LootInfoPanelView* _infoPanel = nullptr;
    bool _isSelected = false;
};

}  // namespace Tolvern
