#pragma once
// The box model's part of the reveal: the model resets and plays its "Open" state; the state's
// events drop it (LootBoxFall: camera shake, smoke) and break it apart (Explode: the walls fly
// off, the flip-book plays, the cards or the roulette come 0.12 s later).
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tolvern {

class BoxContainer;
class CardShooter;
class ExtendBox;
class FrameMeshAnimator;
namespace SpinRoulette {
class SpinInitializer;
}

class LootBoxAnimator : public engine::Behaviour {
public:
    static constexpr float ShowCardDelay = 0.12f;
    static constexpr float WallSpeed = 15;

    CardShooter* _shootCard = nullptr;
    SpinRoulette::SpinInitializer* _spinInitializer = nullptr;
    BoxContainer* _boxContainer = nullptr;
    engine::Animation* _cameraAnimation = nullptr;
    engine::ParticleSystem* _smoke = nullptr;
    engine::ParticleSystem* _explode = nullptr;
    FrameMeshAnimator* _frameMeshAnimator = nullptr;
    engine::Transform* _walls = nullptr;
    std::vector<ExtendBox*> _extendBoxes;
    std::vector<engine::GameObject*> _itemsToHide;
    std::vector<engine::Vector3> _extendBoxesStartPositions;
    engine::Animator* _animator = nullptr;
    bool _wallMove = false;
    bool _isSpinAnim = false;

    // Registers the animation-event handlers (once, with the game's set-up).
    static void RegisterMessages();

    void StartAnimation();
    void ShowBox();
    void LootBoxFall();
    void Explode();
    void ShowCard();
    void SetForSpin() { _isSpinAnim = true; }
    void SetForCards() { _isSpinAnim = false; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Tolvern
