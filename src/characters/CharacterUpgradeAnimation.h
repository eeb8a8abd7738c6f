#pragma once
#include <memory>

#include "characters/CharacterGlowAnimation.h"
#include "characters/ColorPower.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class BounceAnimation;
class MenuCharacterSkin;

// After a health upgrade the showcase model glows, bounces and plays its particles.
class CharacterUpgradeAnimation : public engine::Behaviour {
public:
    CharacterUpgradeAnimation();
    ~CharacterUpgradeAnimation() override;

    // --- scene values
    engine::ParticleSystem* _particleSystem = nullptr;
    engine::Transform* _UICharacter = nullptr;
    ColorPower _targetFresnel{engine::Color::white, 5};
    ColorPower _targetOutline;  // not used

    MenuCharacterSkin* _menuCharacterSkin = nullptr;  // found on the same object
    std::unique_ptr<CharacterGlowAnimation> _currentBodyAnimation;
    std::unique_ptr<CharacterGlowAnimation> _currentHeadAnimation;
    std::unique_ptr<BounceAnimation> _bounceAnimation;
    engine::SkinnedMeshRenderer* _currentBody = nullptr;
    engine::SkinnedMeshRenderer* _currentHead = nullptr;

    // Bound to the health card's upgrade button.
    void OnHealthUpgrade();

    void Awake() override;
    // The developer shortcut: T runs the upgrade animation (developer builds only).
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
