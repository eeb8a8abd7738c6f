#pragma once
// What a claimed hero-way item gives and the panel that shows it: coins, health tokens, a gun
// with cards, or a loot box (whose opening shows itself). A rewarded gun or skin goes on the
// menu character until the player keeps or declines it.
#include <memory>
#include <string>

#include "economy/heroway/BattlePassItem.h"
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

class BoxContainer;
class CurrencyContainer;
class LootContainer;
class LootSO;
class SoundHolder;

class RevardPanelView : public engine::Behaviour {
public:
    engine::GameObject* _weaponCardObjectWitout = nullptr;
    engine::GameObject* _fillBar = nullptr;
    engine::GameObject* _levelObject = nullptr;
    engine::GameObject* _clothCardObject = nullptr;
    engine::GameObject* _tokenObject = nullptr;
    engine::Image* _revardImage = nullptr;
    engine::Text* _revardInfo = nullptr;
    std::shared_ptr<engine::Sprite> _moneyShineSprite;
    std::shared_ptr<engine::Sprite> _tokenShineSprite;

    void ShowCard(LootSO* loot);
    void ShowToken(const BattlePassItem* item);

    const LootSO* ShownLoot() const { return _shownLoot; }
    // The back shine's mask texture, by the token's kind.
    const engine::Sprite* BackShineMask() const { return _backShineMask.get(); }
    // The reveal animation asked for last and its speed.
    const std::string& Reveal() const { return _reveal; }
    float RevealSpeed() const { return _revealSpeed; }

private:
    LootSO* _shownLoot = nullptr;
    std::shared_ptr<engine::Sprite> _backShineMask;
    std::string _reveal;
    float _revealSpeed = 0;
};

class RevardCharacterPrevie : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;  // the keep and decline clicks
    WeaponType _savedWeaponType = WeaponType::Pistol;
    int _savedHeadSkinID = -1;
    int _savedBodySkinID = -1;

    void SetGunPreview(LootSO* loot);
    void SetSkinPreview(LootSO* loot);
    // Keep what is shown (the gun and the skins worn are saved).
    void AcceptEquiped();
    // Put back what was worn before (nothing when no gun or skin is being shown).
    void AcceptWithoutEquiped();
    // A rewarded gun or skin is on the menu character, not yet kept or declined.
    bool IsPreviewing() const { return _previewing; }

private:
    bool _previewing = false;
};

class RevardPanel : public engine::Behaviour {
public:
    // --- scene values
    SoundHolder* _sounds = nullptr;  // the panel's opening sound
    // Given instead of a cloth box once every cloth loot is open.
    BattlePassItem _coinBattlePassItem;
    BoxContainer* _boxContainer = nullptr;         // the scene's one when unset
    LootContainer* _clothLootContainer = nullptr;  // box 1's loots when unset
    LootSO* _healtSO = nullptr;
    CurrencyContainer* _wallet = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    // Grants the item's reward, then shows it (a box opening shows itself).
    void OpenRevardPanel(BattlePassItem* item);
    // The card reveal of one loot (also used outside the hero way).
    void OpenRevardPanel(LootSO* loot);
    void ClosePanel();
    // The panel's keep and decline buttons: the preview is kept or declined, then the panel closes.
    void KeepAndClose();
    void DeclineAndClose();
    void GetRevard(BattlePassItem* item);
    void RevardPanelActivate(BattlePassItem* item);

    // The one door to the box container for hero-way boxes (0 gun box, 1 cloth box).
    // False when the box container refused (logged).
    bool OpenHeroWayBox(int boxIndex, bool isFirstLootboxInHeroWay);
    int OpenedBoxCount() const { return _openedBoxes; }
    int LastOpenedBox() const { return _lastBox; }
    bool LastBoxWasFirstInHeroWay() const { return _lastBoxFirst; }

protected:
    void Awake() override;

private:
    void PrepareItemView(BattlePassItem* item);
    void PlayCardSound();
    CurrencyContainer* Wallet() const;
    LootContainer* ClothLoots() const;

    RevardPanelView* _revardPanelView = nullptr;
    RevardCharacterPrevie* _revardCharacterPrevie = nullptr;
    int _openedBoxes = 0;
    int _lastBox = -1;
    bool _lastBoxFirst = false;
};

}  // namespace Tolvern
