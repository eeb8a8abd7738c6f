#pragma once
// The main shop: a menu window with a scrolling row of cards (coins for gems, +5 gems and 30
// gems after an advertisement, the daily gun box, the cloth box, the large box, a random
// closed skin). Each card is one RevardComponent kind (what the player gets and when), one
// BuyComponent (how the player pays) and one ShopCardView (title, picture, price label,
// availability). MainShop owns the window, the card buttons and the cards' slide-in.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class BoxContainer;
class BuyComponent;
class BuySystem;
class CustomGridLayoutGroup;
class CustomLayoutGroup;
class DailyTimerBuySystem;
class LootContainer;
class LootSO;
class ParticlePool;
class RevardPanel;
class RewardShowCounter;
class ScrollRectFocus;
class SimpleShineAnimation;
class SoundHolder;
class UIHideAnimation;
class WatchAdRewardPanel;

// A title or price label drawn twice (outline and fill); only the fill takes text and colour.
struct FontWithOutline {
    engine::Text* BorderPart = nullptr;
    engine::Text* NormalPart = nullptr;
    engine::Color _defaultColor = engine::Color::white;

    void SetText(const std::string& text);
    void SetBlockColor(bool block);
    void SetDefaultColor(engine::Color color) { _defaultColor = color; }
};

struct ShopCardUISpritesSO {
    std::shared_ptr<engine::Sprite> UpperSprite, BottomSprite, BackgroundSprite;
};

class MainShop : public engine::Behaviour {
public:
    static constexpr float SlideStepSeconds = 0.02f;

    SoundHolder* _sounds = nullptr;
    ScrollRectFocus* _scrollRectFocus = nullptr;
    std::vector<CustomLayoutGroup*> _customLayoutGroups;
    CustomGridLayoutGroup* _customGridLayoutGroup = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;
    std::vector<UIHideAnimation*> _hideAnimation;  // one per card, in row order
    std::vector<engine::Button*> _shopButtonList;
    // The scrolled row and the reference canvas width the slide-in measures by.
    engine::RectTransform* _content = nullptr;
    float _referenceWidth = 1920;

    engine::Event<> OnPanelOpenAction;
    engine::Event<> OnPanelCloseAction;

    bool IsOpen() const;
    void OnPanelOpen();
    void OnPanelClose();
    void SetCanvasEnabled(bool enabled);
    void ContentSizeChange();
    void AddButton(engine::Button* button) { _shopButtonList.push_back(button); }
    void BlockButtonsForLittleTime();
    void Unblock();
    void FocusOnGemPanel();

    // The card the slide-in starts from: see the .cpp; 0 when no card qualifies.
    int SlideFocusIndex() const;
    // The cards started by slide-in step k around `focus` (k = 0: the focus card alone).
    static std::vector<int> SlideStepCards(int focus, int k, int count);

protected:
    void Awake() override;

private:
    void StartSlideIn();
    void SlideStep();
    int _slideFocus = 0;
    int _slideStep = 0;
};

class ShopCardView : public engine::Behaviour {
public:
    static constexpr const char* EmptyTitle = "Empty";

    FontWithOutline _name;
    FontWithOutline _price;
    engine::Button* _shopButton = nullptr;
    engine::Image* _item = nullptr;
    engine::GameObject* _loadingImage = nullptr;
    ShopCardUISpritesSO _cardColor;
    engine::Image* _upperPanel = nullptr;  // optional
    engine::Image* _bottomPanel = nullptr;
    engine::Image* _packgroundPanel = nullptr;
    BuySystem* _savedBuySystem = nullptr;
    float _savedPrice = 0;
    engine::Color _savedItemColor = engine::Color::white;
    bool _isLoadingActive = false;
    // Raised after each availability change, with true when the card is now blocked.
    engine::Event<bool> OnIsAvaliable;
    std::string Name;
    // The picture shown (the loot's info sprite), none for an empty card.
    const engine::Sprite* _shownSprite = nullptr;

    // The label the player sees, chosen from the price alone.
    static std::string PriceLabel(float price);

    void SetItem(LootSO* loot);
    void SetPrice(BuySystem* buySystem, float price);
    virtual void SetIsAvaliable(bool isActive);
    void LoadingImageActive(bool isLoading);
    void RefreshPrice();
    bool IsAvaliable() const;

protected:
    void Awake() override;
    void Start() override;
};

class LargeLootboxShopCardView : public ShopCardView {
public:
    engine::Button* _infoButton = nullptr;
    void SetIsAvaliable(bool isActive) override;
};

// The countdown of the daily card: hh:mm:ss to the moment the next claim opens (24 h after the
// saved claim), the same moment the purchase gate and the card's dot follow.
class DailyTimerView : public engine::Behaviour {
public:
    engine::Text* _timer = nullptr;
    DailyTimerBuySystem* _buySystem = nullptr;
    engine::DateTime _savedDateTime;
    int _secondsToFinish = 0;
    engine::Event<> OnTimerFinish;

    void SetTimerPanelActivness(bool active);
    bool IsShown() const { return _subscribed; }
    static std::string TimerText(int seconds);

protected:
    void OnDestroy() override;

private:
    void OnTick();
    void WriteText();
    bool _subscribed = false;
};

// What a card gives and when. The button on the card's first child is registered with the
// shop; a tap goes through Tap(), which takes one tap per card per frame.
class RevardComponent : public engine::Behaviour {
public:
    MainShop* _mainShop = nullptr;
    LootSO* _lootSOToUpgrade = nullptr;
    BuyComponent* _buyComponent = nullptr;
    ShopCardView* _shopCardView = nullptr;
    SoundHolder* _sounds = nullptr;
    engine::Event<> OnUpgradeAction;
    engine::Event<> OnCanNotBuy;

    virtual bool IsCanUpgrade() const = 0;
    virtual bool OnUpgrade() { return true; }
    virtual void OnClick() = 0;
    // The button's handler.
    void Tap();

protected:
    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }
    virtual void OnCreate();
    virtual void OnStart();
    BuySystem* Pay() const;
    float Price() const;
    void PlayTab() const;
    // The reward animation of the coin and gem cards: the card's colour flash, then a flight
    // of `item` icons from the card to `target`, handed back to `pool` on arrival.
    void PlayRewardAnimation(SimpleShineAnimation* shine, ParticlePool* pool, const engine::Sprite* item,
                             engine::Transform* target);
    // The shine on the card's first child, when the scene put one there.
    SimpleShineAnimation* FirstChildShine() const;

private:
    long long _lastTapFrame = -1;
};

// Coins for gems: coins are granted first, then the gems are spent.
class CoinRewardComponent : public RevardComponent {
public:
    int _coinToGet = 0;
    FontWithOutline _revardName;
    std::shared_ptr<engine::Sprite> _itemToGet;
    engine::Transform* _targetPoint = nullptr;
    ParticlePool* _particlePool = nullptr;
    SimpleShineAnimation* _shineAnimation = nullptr;

    bool IsCanUpgrade() const override;
    void OnClick() override;

protected:
    void OnStart() override;
};

// +5 gems after an advertisement (or at once, when the flag is off).
class GemsUpgrade : public RevardComponent {
public:
    static constexpr int Gems = 5;
    bool _isUpgradeMethodCalledFromBuySystem = true;
    // The menu's advertisement counter: each watched advertisement of this card takes one of
    // its slots, and while all are blocked the card offers none.
    RewardShowCounter* _rewardShowCounter = nullptr;

    bool IsCanUpgrade() const override { return true; }
    void OnClick() override;
};

// 30 gems after an advertisement; granted at once while advertisements are switched off.
class InAppGemsRevardComponent : public RevardComponent {
public:
    static constexpr int Gems = 30;
    FontWithOutline _revardName;
    engine::GameObject* _blockField = nullptr;
    engine::Color _rewardTextColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> _itemToGet;
    engine::Transform* _targetPoint = nullptr;
    ParticlePool* _particlePool = nullptr;
    SimpleShineAnimation* _shineAnimation = nullptr;

    bool IsCanUpgrade() const override { return true; }
    void OnClick() override;
    void OnShopOpen();
    void SetBlockColor(bool block);

protected:
    void OnCreate() override;
    void OnStart() override {}
    void OnDestroy() override;

private:
    void Grant();
};

class DailyLootboxRewardComponent : public RevardComponent {
public:
    BoxContainer* _boxContainer = nullptr;
    DailyTimerView* _dailyTimerView = nullptr;
    bool _isTimerStart = false;

    bool IsCanUpgrade() const override;
    void OnClick() override;
    void OnInternetEnabled(std::string time);
    void OnInternetDisabled();
    void OnShopOpen();
    void OnShopClose();
    void OnTryTimerStart();
    void OnTimerStart();
    void OnTimerFinish();
    void ClearDailyReward();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

class ClothLootboxRevardComponent : public RevardComponent {
public:
    static constexpr int LootboxID = 1;
    BoxContainer* _boxContainer = nullptr;
    engine::GameObject* _comingSoonInfo = nullptr;

    bool IsCanUpgrade() const override;
    void OnClick() override;
    void CheckIsAnySkinClosed();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

class YellowLootboxRevardComponent : public RevardComponent {
public:
    static constexpr float UpdateDelay = 0.2f;
    BoxContainer* _boxContainer = nullptr;
    LargeLootboxShopCardView* _view = nullptr;
    WatchAdRewardPanel* _watchAdPanel = nullptr;

    bool IsCanUpgrade() const override { return true; }
    void OnClick() override;
    void UpdateView();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Opens the large box; false when the box container refused (nothing may be taken then).
    bool Grant();
};

// A random closed skin of the cloth loots. Only closed skins are drawn; with none left the
// card shows itself empty and blocked, and a tap does nothing.
class RandomSkinUpgrade : public RevardComponent {
public:
    LootContainer* _clothLootList = nullptr;
    RevardPanel* _revardPanel = nullptr;

    bool IsCanUpgrade() const override;
    void OnClick() override;

protected:
    void OnStart() override;

private:
    // The next closed skin, shown; or the empty, blocked card.
    void PickNext();
};

}  // namespace Tolvern
