#pragma once
// The cloth box's skin roulette: a strip of skin cards slides under a fixed arrow, slows down
// and stops, the card under the arrow shines and the reward panel opens on the chosen skin.
// The outcome is fixed before the spin: the strip is laid out so that the chosen skin lands
// under the arrow with a valuable near miss right after it; 31 % of spins bounce back at the
// end (the ricochet). Card objects are reused: cards leaving on the left re-enter on the right.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class CanvasScaler;
class Image;
class Material;
class ParticleSystem;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace Tolvern {

class BoxContainer;
class DynamicTextEvent;
class LootContainer;
class LootSO;
class SoundHolder;

// Whoever shows the won loot once the roulette ends (the hero way's reward panel).
class IRevardPanel {
public:
    virtual ~IRevardPanel() = default;
    virtual void OpenRevardPanel(LootSO* loot) = 0;
};

namespace SpinRoulette {

class CardView : public engine::Behaviour {
public:
    engine::Image* _shine = nullptr;
    engine::Image* _cardImage = nullptr;
    engine::Image* _skinImage = nullptr;
    DynamicTextEvent* _name = nullptr;
    engine::RectTransform* _cardRectTransform = nullptr;
    // The frame's own material (its "_Lerp" drives the shine).
    std::shared_ptr<engine::Material> _frameMaterial;
    const engine::Sprite* _rarnessSprite = nullptr;
    const engine::Sprite* _skinSprite = nullptr;

    void SetView(LootSO* loot);
    void StartShine();
    void SetShineValue(float v);
    void SetSizeImage() {}
};

class Card : public engine::Behaviour {
public:
    LootSO* lootSO = nullptr;
    bool IsSelected = false;

    engine::RectTransform* rectTransform();
    CardView* cardView();
    void SetCardLoot(LootSO* loot);
    void Select();
    // Unselected, scale 1, no shine.
    void ResetCard();

private:
    engine::RectTransform* _rect = nullptr;
    CardView* _view = nullptr;
    bool _taken = false;
    void Take();
};

class Spinner;

struct ImageAlpha {
    engine::Image* ImageCompenent = nullptr;
    float MaxAlpha = 1;
};

class SpinInitializer : public engine::Behaviour {
public:
    static constexpr int CardSpinning = 36;
    static constexpr int CardCountFromLeftSideToScreenCenter = 5;

    Spinner* _spinner = nullptr;
    LootContainer* _lootContainer = nullptr;
    std::vector<Card*> _cards;
    std::vector<ImageAlpha> _imagesAlpha;
    std::vector<LootSO*> _lootsForSpin;
    LootSO* _lootSOToOpen = nullptr;
    int _maxCards = 0;
    float _cardWidth = 0;
    float _leftOffset = 0;
    bool _isArrowRicochet = false;
    float _lerp = 0;

    void SetLootSOWhicWillBeSelected(LootSO* loot);
    void StartAction();
    void InitAndSetPositionCard();
    bool IsSkinCountClosed(int skinsOpened) const;
    int SelectedIndex() const { return _maxCards > 0 ? CardSpinning % _maxCards : 0; }
    void ClosePanelState();
    // Where the chosen loot was laid out for the arrow (the first target position).
    int TargetIndex() const { return _targetIndex; }
    LootSO* nearMiss() const { return _nearMiss; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SmallBuild(int g, int r);
    void FullBuild(int g, int s, int r);
    void StartSpin();
    engine::IEnumerator FadeIn();
    engine::EventToken _closeToken{};
    int _targetIndex = 0;
    LootSO* _nearMiss = nullptr;
};

class Spinner : public engine::Behaviour {
public:
    SoundHolder* _soundHolder = nullptr;
    BoxContainer* _boxContainer = nullptr;
    engine::GameObject* _roulette = nullptr;
    engine::Transform* _arrow = nullptr;
    engine::CanvasScaler* _canvasScaler = nullptr;
    IRevardPanel* _revardPanel = nullptr;
    engine::ParticleSystem* _arrowColliderParticle = nullptr;
    engine::ParticleSystem* _slowArrowColliderParticle = nullptr;
    float _rotateSpeed = 40;
    float _dampingSpeed = 0.35f;
    engine::AnimationCurve _animationCurve;
    LootSO* _lootSOToOpen = nullptr;
    float _directionMove = 1;
    std::vector<Card*> _cards;
    Card* _selectedCard = nullptr;
    float _cardWidth = 0;
    float _leftSpinCorner = 0;
    float _actualZ = 0;
    float _previousZ = 0;
    float _lerp = 0;
    bool _isLittleSpinning = false;
    bool _isSpining = false;
    bool _isArrowPush = false;
    bool _isShineAnimation = false;
    bool _isArrowRicochet = false;
    bool _isAimingToRicochet = false;
    float _shineLerp = 0;
    float _directionMoveLerpAnimation = 0;
    int ActiveCardLenght = 0;
    engine::Event<> OnCardSelectFinish;
    float _lastLerp = 0;
    float _animation = 0;

    void StartSpin(LootSO* loot, bool isArrowRicochet);
    void OnFinish();
    void SetSize(float cardWidth, float horizontalOffset) {
        _cardWidth = cardWidth;
        _leftSpinCorner = horizontalOffset;
    }
    float ReferenceWidth() const;
    float RightSpinCorner() const { return _cardWidth * static_cast<float>(ActiveCardLenght) + _leftSpinCorner; }
    float SelectedZoneLeft() const { return ReferenceWidth() / 2 - _cardWidth / 2; }
    float SelectedZoneRight() const { return ReferenceWidth() / 2 + _cardWidth / 2; }

    // A roulette is set up and not yet finished (one finish per spin).
    void Arm() { _armed = true; }
    bool armed() const { return _armed; }
    // Fixed steps in the spin so far, and cards that entered the zone in the fast phase.
    int zoneEntries() const { return _zoneEntries; }
    int arrowTicks() const { return _arrowTicks; }

    // One physics step of the strip (FixedUpdate does this).
    void Step(float dt);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void ZoneCheck(Card* card);
    bool ArrowCheck(Card* card, float dt);
    void ReleaseArrow(float dt);
    void SetArrowZ(float z);
    bool _armed = false;
    int _zoneEntries = 0;
    int _arrowTicks = 0;
};

}  // namespace SpinRoulette
}  // namespace Tolvern
