#pragma once
// The card reveal: the prize cards fly onto a dark overlay in one of three layouts (one card,
// three cards, a two-row grid for any other number), each shows its back until tapped, flips
// to the loot with its card count and progress bar, and once every card is open the accept
// buttons and, once per reveal, the get-again button (a rewarded advertisement doubles the
// prize) show. Menus that give cards directly use the one-card layout alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/Coroutine.h"
#include "engine/ui/tween/Tweens.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class CardShooter;
class LootSO;
class SoundHolder;

// The loot side of one card: name, pictures, counts and the bar towards the next level.
class CardRenderer : public engine::Behaviour {
public:
    float _slideFillingSpeed = 2;
    engine::Text* _infoTextStatic = nullptr;
    engine::Image* _rarnessCardImage = nullptr;
    engine::Image* _itemView = nullptr;
    engine::GameObject* _secredSideObject = nullptr;
    engine::Text* _cardsCount = nullptr;
    engine::Text* _centralCardCount = nullptr;
    engine::GameObject* _imageNew = nullptr;
    engine::GameObject* _fillGroup = nullptr;
    engine::Image* _filledImage = nullptr;
    engine::Text* _cardCount_T = nullptr;
    engine::Color _yellowSlider{1, 0.8f, 0, 1};
    engine::Color _greenSlider{0, 0.85f, 0.2f, 1};
    engine::Animation* _animation = nullptr;
    LootSO* _savedLoot = nullptr;
    float _startValue = 0;
    float _finishValue = 0;
    float _lerpMove = 0;
    int _cardsToAdd = 0;
    bool _slideMoving = false;
    bool _isNewLoot = false;
    // The pictures shown (by the loot's sprites).
    const engine::Sprite* _itemSprite = nullptr;
    const engine::Sprite* _rarnessSprite = nullptr;

    void SetSecretSide(LootSO* loot, int cardsToAdd);
    void SetLootInfo();
    void MoveSlide();
    void Clear();
    bool IsFillBar() const;
    // The bar's right inset for a fill value.
    static float FillInset(float value);
    static void FilAmmount(engine::RectTransform* rect, float value);

protected:
    void Awake() override;
    void Update() override;
};

// One card of the reveal.
class Card : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;
    float _flySpeed = 0.5f;
    float _moveToDistance = 12;
    CardShooter* _cardShooter = nullptr;
    CardRenderer* _cardRenderer = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Vector3 _moveFrom{0, 0, 0};
    engine::Vector2 _moveTo{0, 0};
    float _flyingTime = 0;
    bool _isFlying = false;
    bool _isClicked = false;
    std::function<void()> OnClick;

    bool IsClicked() const { return _isClicked; }
    void Init(CardShooter* cardShooter, LootSO* lootSO, std::function<void()> buttonClickAction);
    void StartFlying();
    void OnButtonClick();
    // Animation event of the flip.
    void CardSetInventory();
    void MoveSlide();

protected:
    void Awake() override;
    void Update() override;
};

class VisualCardBehaviour {
public:
    virtual ~VisualCardBehaviour() = default;
    virtual float FlyingToPositionAnimate() = 0;
    virtual void CardStartAnimation() = 0;
    virtual void OnAllCardsOpen() = 0;
    virtual void ClickOnScreen() = 0;
    virtual void Clear() = 0;
};

class OneCardShooter : public VisualCardBehaviour {
public:
    OneCardShooter(CardShooter* shooter, const engine::Template& card, engine::Vector3 startWorld,
                   engine::Transform* oneCardPosition, std::function<void()> onClick);
    void Init(LootSO* loot);
    float FlyingToPositionAnimate() override;
    void CardStartAnimation() override;
    void OnAllCardsOpen() override {}
    void ClickOnScreen() override;
    void Clear() override;
    Card* card() const { return _card; }

private:
    CardShooter* _shooter;
    Card* _card = nullptr;
    engine::Vector3 _finishPosition{0, 0, 0};
    engine::Vector3 _startPosition{0, -200, 0};
    float _flyingToPositionsLerp = 0;
    std::function<void()> OnCardClickAction;
};

class ThreeCardShooter : public VisualCardBehaviour {
public:
    ThreeCardShooter(CardShooter* shooter, const engine::Template& card, engine::Vector3 startWorld,
                     const std::vector<engine::Transform*>& positions, std::function<void()> onClick);
    void Init(const std::vector<LootSO*>& loots);
    float FlyingToPositionAnimate() override;
    void CardStartAnimation() override;
    void OnAllCardsOpen() override {}
    void ClickOnScreen() override;
    void Clear() override;
    const std::vector<Card*>& cards() const { return _cards; }

private:
    CardShooter* _shooter;
    std::vector<Card*> _cards;
    std::vector<engine::Vector3> _cardPositions;
    std::vector<engine::Vector3> _startPositions;
    float _flyingToPositionsLerp = 0;
    std::function<void()> OnCardClickAction;
};

class AnimationGroupLayout;

class MultiCardShooter : public VisualCardBehaviour {
public:
    MultiCardShooter(CardShooter* shooter, engine::Transform* multiCardContent, std::function<void()> onClick);
    void Init(const std::vector<LootSO*>& loots);
    float FlyingToPositionAnimate() override;
    void CardStartAnimation() override;
    void OnAllCardsOpen() override;
    void ClickOnScreen() override;
    void Clear() override;
    void ActiveNext();
    float slideOffset() const { return _slideOffset; }
    int cardsToShow() const { return _cardsToShow; }
    const std::vector<Card*>& cards() const { return _cards; }
    // The slide of the rows for a card count.
    static float SlideOffsetFor(int cardsToShow);

private:
    CardShooter* _shooter;
    engine::Transform* _content;
    engine::Transform* _pool = nullptr;
    std::vector<engine::Transform*> _rows;
    std::vector<Card*> _cards;
    float _flyingToPositionsLerp = 0;
    int _cardsToShow = 0;
    std::function<void()> OnCardClickAction;
    float _slideOffset = 0;
    std::vector<engine::tween::Tween> _tweens;
};

class CardShooter : public engine::Behaviour {
public:
    engine::Template _cardInstance;
    std::vector<engine::Transform*> _cardPositions;
    engine::Transform* _oneCardPosition = nullptr;
    engine::Transform* _startPosition = nullptr;
    // Holds the grid: a "Pool" child with the card objects and "Row0"/"Row1" children.
    engine::Transform* _multiCardContent = nullptr;
    engine::GameObject* _acceptButtonRight = nullptr;
    engine::GameObject* _acceptButtonCenter = nullptr;
    engine::GameObject* _getAgainButton = nullptr;
    engine::Image* _backPanel = nullptr;
    engine::Image* _skull = nullptr;
    engine::Image* _shine = nullptr;
    engine::Image* _backPanelCatcher = nullptr;  // the back panel's tap catcher

    int _maxCardsToOpen = 0;
    int _actualCardIndex = 0;
    float _splashLerping = 0;
    bool _isSplashing = false;
    float _flyingToPositionsLerp = 0;
    bool _isFlyingToPositions = false;
    bool _isCardActivate = false;
    std::vector<LootSO*> _lootsSo;
    std::vector<int> _cardsToAdd;
    bool _isShowAd = false;

    static constexpr const char* DoubleGetPlacement = "double_get";

    void SetLootsSO(const std::vector<LootSO*>& lootsSO, const std::vector<int>& cardsToAdd);
    void SetLootsSO(LootSO* lootsSO, int cardsToAdd);
    void SetIsShowDoubleGetBtn(bool isShow) { _isShowAd = !isShow; }
    void ShootCards();
    void OpneNextCard();
    void CardSelected();
    void DelayButtonActivate();
    void OnGetAgain();
    // The get-again advertisement was watched: the prize again (coins doubled) and a second reveal.
    void OnGetAgainRewarded();
    void Clear();

    VisualCardBehaviour* actualCardShooter() const { return _actualCardShooter; }
    OneCardShooter* oneCardShooter() const { return _oneCardShooter.get(); }
    ThreeCardShooter* threeCardShooter() const { return _threeCardShooter.get(); }
    MultiCardShooter* multiCardShooter() const { return _multiCardShooter.get(); }
    bool isCardActivate() const { return _isCardActivate; }
    // Cards shown by the layout in use (for the menus and tests).
    std::vector<Card*> shownCards() const;
    // Every card the layouts hold.
    std::vector<Card*> allCards() const;

    engine::IEnumerator ShootCardsDelay();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SetAlphas(float l);

    std::unique_ptr<OneCardShooter> _oneCardShooter;
    std::unique_ptr<ThreeCardShooter> _threeCardShooter;
    std::unique_ptr<MultiCardShooter> _multiCardShooter;
    VisualCardBehaviour* _actualCardShooter = nullptr;
    engine::tween::Tween _acceptPop;
};

// The roulette's hold-to-skip control.
class Spinner;

}  // namespace Tolvern
