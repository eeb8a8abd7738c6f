#pragma once
// Small pieces around the main shop: the glide of the card row to a chosen card, the shine
// and scale of cards, the refusal shake, and the dots on the shop cards and the shop button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/ui/tween/Ease.h"
#include "ui/AnimatedData.h"

namespace engine {
class Button;
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Tolvern {


class BuySystem;
class ClothLootboxRevardComponent;
class DailyLootboxRewardComponent;
class DailyTimerView;
class LootSO;
class MainShop;
class RevardComponent;
class SoundHolder;
class SimpleShineAnimation;

// Glides the card row so that a card ends in the middle of the screen (0.2 s, out-circ).
class ScrollRectFocus : public engine::Behaviour {
public:
    static constexpr float GlideSpeed = 5;  // 1 / the glide's seconds
    static constexpr float LockSeconds = 0.5f;

    engine::CanvasScaler* _canvasScaler = nullptr;
    float _referenceWidth = 1920;  // used when no scaler is given
    SoundHolder* _soundsHolder = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;
    engine::RectTransform* _lootboxPanelFocus = nullptr;
    engine::RectTransform* _largeLootboxPanelFocus = nullptr;
    engine::RectTransform* _gemsPanelFocus = nullptr;
    engine::RectTransform* _coinPanelFocus = nullptr;
    std::vector<SimpleShineAnimation*> _gemsSimpleShineAnimation;
    std::vector<SimpleShineAnimation*> _coinSimpleShineAnimation;
    SimpleShineAnimation* _largeLootboxSimpleShineAnimation = nullptr;
    bool _isFocusItemInGroupObject = false;
    engine::Vector2 _startCupPanelPosition{0, 0};
    engine::Vector2 _targetCupPanelPosition{0, 0};
    float _decelerationRateSave = 0.135f;
    float _time = 0;
    bool _isMoving = false;
    bool _isGemFocusBlocked = false;
    bool _isCoinFocusBlocked = false;
    std::function<void()> OnFocusFinishAction;

    float ReferenceWidth() const;
    float HalfOfCanvas() const { return ReferenceWidth() * 0.5f; }
    engine::Vector2 ContentPostiion() const;
    // The cloth-box card lies inside the visible width.
    bool OnFocus() const;
    void SetPadding(engine::RectTransform* focusOnPanel);
    void SetPaddingOnGems();
    void SetPaddingOnCoins();
    void SetPaddingOnClothLootbox(std::function<void()> onFocusingFinish);
    void SetPaddingOnLargeLootbox();
    void Unblock();
    void OnFocusFinish();
    bool IsMoving() const { return _isMoving; }

protected:
    void Awake() override;
    void Update() override;
};

// A shine sweep or a colour flash, each with one there-and-back scale of a panel.
class SimpleShineAnimation : public engine::Behaviour {
public:
    engine::Image* _shineImage = nullptr;
    engine::RectTransform* _shineLineImage = nullptr;
    engine::GameObject* _panelToScale = nullptr;
    engine::tween::Ease _easeType = engine::tween::Ease::OutSine;
    float _border = 300;
    float _shineSpeed = 1.8f;
    float _scaleSize = 1.2f;
    float _scaleSpeed = 2;
    bool _isDebugAnimation = false;

    void ShineAnimationPlay();
    void ColorAnimationPlay();
    int PlayCount() const { return _plays; }

protected:
    void Awake() override;

private:
    void ScalePanel();
    std::unique_ptr<AnimatedData> _shineAnimation;
    std::unique_ptr<AnimatedData> _colorAnimation;
    int _plays = 0;
};

// The refusal shake of a card: a small punch of its panel and a red flash of its value.
class ShopcardAnimation : public engine::Behaviour {
public:
    RevardComponent* _revardComponent = nullptr;
    engine::GameObject* _panelAnimate = nullptr;
    engine::Image* _itemImage = nullptr;
    engine::Text* _valueText = nullptr;

    void PlayAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<AnimatedData> _textAnimatedData;
};

// A shop card's dot: cloth-token cards enough for a box while a closed skin remains.
class ShopCardUpgradeView : public engine::Behaviour {
public:
    engine::GameObject* _upgradeIndecator = nullptr;
    LootSO* _lootSO = nullptr;
    ClothLootboxRevardComponent* _clothLootboxRewardComponent = nullptr;
    MainShop* _mainShop = nullptr;

    void OnShopOpen();
    void OnShopClose();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The daily box card's dot: shown exactly when the daily claim is open.
class DailyRewardShopCardUpgradeView : public engine::Behaviour {
public:
    engine::GameObject* _upgradeIndecator = nullptr;
    MainShop* _mainShop = nullptr;
    DailyTimerView* _dailyTimerView = nullptr;
    DailyLootboxRewardComponent* _dailyLootboxRewardComponent = nullptr;
    BuySystem* _dailyLootboxBuySystem = nullptr;

    void OnUpdateStatus();
    void OnShopOpen() { OnUpdateStatus(); }
    void OnShopClose() { Hide(); }
    void OnInfoDotEnabled();
    void OnInfoDotDisabled() { Hide(); }
    void OnInternetConnetion(std::string) { OnUpdateStatus(); }
    void OnInternetDisabled() { Hide(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();
};

// The dot on the menu's shop button, with a timer to the next daily claim.
class ShopButtonUpgrades : public engine::Behaviour {
public:
    engine::GameObject* _upgradeIndecator = nullptr;
    engine::Button* _shopButtonClose = nullptr;
    MainShop* _mainShop = nullptr;
    LootSO* _lootSO = nullptr;
    BuySystem* _rewardBuySystem = nullptr;
    ClothLootboxRevardComponent* _clothLootboxRewardComponent = nullptr;
    DailyLootboxRewardComponent* _dailyRevardComponent = nullptr;
    int _secondsToCanOpenReward = 0;
    bool _isTimerActive = false;

    void OnUpgrade();
    void StartTimer();
    void OnTick();
    void OnInternetEnable(std::string time);
    void OnInternetDisabled();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// Jumps a slot list so that an item shows: the rows of the groups before the item's group and
// the item's row within its group.
class ImmediatePanelFocus : public engine::Behaviour {
public:
    static constexpr float TopPadding = 45;
    static constexpr float RowHeight = 216;
    int _itemsInRow = 0;
    void Focus(engine::RectTransform* slotFields, engine::RectTransform* itemFocus) const;
};

class GunFocus : public ImmediatePanelFocus {};

// A card's info pop-up.
class GoldenPanelInfo : public engine::Behaviour {
public:
    engine::Image* _imageToAlphaChange = nullptr;
    engine::Text* _textToAlphaChange = nullptr;
    engine::Color _alphaColor{0, 0, 0, 1};
    engine::Color _whiteColor{1, 1, 1, 0};
    engine::RectTransform* RectTransform = nullptr;

    void SetAlpha(float v);
    void EnablePanel() { SetAlpha(1); }

protected:
    void Awake() override;
};

// The info button of a card: a toggle, or a pop-up that fades out after a while; a tap on the
// card or the shop's opening closes it.
class InfoButton : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;
    MainShop* _mainShop = nullptr;
    GoldenPanelInfo* _goldenPanelInfo = nullptr;
    engine::Button* _cardButton = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    float _timer = 0;
    float _speed = 0.2f;
    bool _isInfoActive = false;

    void OnClick();
    void OnClickWithTimer();
    void OnPanelOpen();
    void OnDisableInfoPanel();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::IEnumerator Fade();
    void SetButtonShade(bool grey);
    void ShowPanel(bool shown);
    engine::Coroutine _fade{};
};

// A nudging arrow: the item sways sideways and stretches with the sway.
class LittleSlideAnimation : public engine::Behaviour {
public:
    engine::RectTransform* _itemAnimated = nullptr;
    float _speed = 1;
    float _amplitude = 20;
    engine::Vector2 _position{0, 0};
    engine::Vector2 _sizeDelta{100, 100};
    float _time = 0;
    bool _isAnimation = false;

    void StartAnimation();
    void StopAnimation();

protected:
    void Update() override;
};

// The arrow toward the cloth-box card: on while the card is out of sight and the cloth-token
// cards can buy a box.
class ShopArrowUpdate : public engine::Behaviour {
public:
    ScrollRectFocus* _scrollRectFocus = nullptr;
    LootSO* _clothTokenMultiplyLootSO = nullptr;
    MainShop* _mainShop = nullptr;
    LittleSlideAnimation* _littleSlideAnimation = nullptr;
    bool _isLootboxInFocus = true;

    void OnAnimationEnablingCheck();
    void OnAnimationDisabled();
    void OnAnimationEnabled();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
