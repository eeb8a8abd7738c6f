#pragma once
// The inventory's health panel: the health level, the health it gives, tokens held against
// tokens needed, and the upgrade button that pays tokens for a level.
#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class BounceAnimation;
class CharacterUpgradeAnimation;
class CharcterStatsManager;
class HealthLootSO;
class JumpingImage;
class ShineAnimation;
class SoundHolder;
class TextColorChange;

class HealthView : public engine::Behaviour {
public:
    // Out of line: the animations' types stay in the source.
    HealthView();
    ~HealthView() override;

    SoundHolder* _sounds = nullptr;
    HealthLootSO* _healthSO = nullptr;
    CharcterStatsManager* _charcterStatsManager = nullptr;  // from the scene's locator when unset
    CharacterUpgradeAnimation* _characterUpgradeAnimation = nullptr;
    engine::Text* _level_T = nullptr;
    engine::Text* _healthValue_T = nullptr;
    engine::Text* _paint_T = nullptr;
    engine::Text* _upgradePaint_T = nullptr;
    engine::Text* _upgradePaint_T2 = nullptr;
    engine::Transform* _jettonInfo = nullptr;  // not read
    engine::RectTransform* _upgradeArrow = nullptr;
    engine::RectTransform* _buttonShineImage = nullptr;
    float _animationAmplitude = 0;  // not read
    engine::Button* _buttonUpgrade = nullptr;
    engine::Image* _buttonImage = nullptr;
    engine::SpriteRef _closedSprite, _upgradeSprite;

    engine::Event<> OnHeathUpgrade;
    engine::Event<> OnHeathCanNotUpgrade;

    // The upgrade button.
    void OnUpgradeClick();
    void RefreshInfo();
    void PriceTextRefresh();
    void RefreshArrowAnimation();
    void OnTokenChanged();
    void OnCanUpgrade() { PriceTextRefresh(); }
    void OnCanNotUpgrade();
    void EnableButton();
    void DisableButton();

    float CurrentHPValue() const { return _currentHPValue; }
    int TargetHpValue() const { return _targetHpValue; }
    float HpAddSpeed() const { return _hpAddSpeed; }
    bool IsTextProgressAnimation() const { return _isTextProgressAnimation; }
    bool IsCanUpgrade() const { return _isCanUpgrade; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float HealthOfCurrentLevel() const;
    void ShowHealth();

    std::unique_ptr<JumpingImage> _upgradeArrowAnimation;
    std::unique_ptr<BounceAnimation> _buttonBounceAnimate;
    std::unique_ptr<TextColorChange> _textColorAnimate;
    std::unique_ptr<ShineAnimation> _shineButtonAnimate;
    float _currentHPValue = 0;
    int _targetHpValue = 0;
    float _hpAddSpeed = 0;
    bool _isTextProgressAnimation = false;
    bool _isCanUpgrade = false;
    bool _subscribed = false;
};

}  // namespace Tolvern
