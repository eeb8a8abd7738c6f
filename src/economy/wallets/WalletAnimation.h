#pragma once
#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/AnimatedData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

// The "can't afford" reaction of a wallet panel: the panel, its icon and its amount punch up
// to 1.2 and the amount flashes red.
class WalletAnimation : public engine::Behaviour {
public:
    // Restarts from scale 1 when already playing.
    void PlayAnimation();

    engine::GameObject* _panelAnimate = nullptr;
    engine::GameObject* _imageObject = nullptr;
    engine::Text* _valuetext = nullptr;
    float _scaleTime = 0.5f;
    AnimatedData* _textAnimatedData = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Events that play the animation while enabled (the scene points them at its shop cards'
    // or views' refusal events).
    std::vector<engine::Event<>*> _playOn;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetScales();
    std::unique_ptr<AnimatedData> _flash;
};

class GemsWalletAnimation : public WalletAnimation {
public:
    static inline GemsWalletAnimation* Instance = nullptr;
    void OnNotEnoughtGems() { PlayAnimation(); }
    // A shop card's refusal event.
    void AddRewardComponent(engine::Event<>* onCanNotBuy) { _playOn.push_back(onCanNotBuy); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MoneyWalletAnimation : public WalletAnimation {
public:
    static inline MoneyWalletAnimation* Instance = nullptr;
    void OnNotEnoughtGems() { PlayAnimation(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Plays on the health card view's refusal to upgrade.
class TokenWalletAnimation : public WalletAnimation {
public:
    void SetHealthView(engine::Event<>* onHeathCanNotUpgrade);
};

// Plays on the cloth card's refusal to sell.
class ClothWalletAnimation : public WalletAnimation {
public:
    void SetRewardComponent(engine::Event<>* onCanNotBuy);
};

}  // namespace Tolvern
