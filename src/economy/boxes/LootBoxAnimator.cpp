/*
 * Stages the opening of a box: its animation plays, the walls fly apart and the prize appears.
 * StartAnimation resets the box and plays the clip; LootBoxFall and Explode are registered as
 * messages by name. Explode sets off the walls, which FixedUpdate moves, and schedules ShowCard
 * after a delay. ShowCard then starts the roulette or the card reveal depending on _isSpinAnim, so
 * the cloth box has to set that flag before the delay is over.
 */
#include "economy/boxes/LootBoxAnimator.h"

#include "economy/boxes/BoxSceneProps.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/Roulette.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void LootBoxAnimator::RegisterMessages() {
    engine::MessageRegistry::Register<LootBoxAnimator>("LootBoxFall", &LootBoxAnimator::LootBoxFall);
    engine::MessageRegistry::Register<LootBoxAnimator>("Explode", &LootBoxAnimator::Explode);
    engine::MessageRegistry::Register<Card>("CardSetInventory", &Card::CardSetInventory);
    engine::MessageRegistry::Register<Card>("MoveSlide", &Card::MoveSlide);
    engine::MessageRegistry::Register<UICardAnimationEvent>("CameraShake", &UICardAnimationEvent::CameraShake);
}

void LootBoxAnimator::Awake() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    _extendBoxesStartPositions.clear();
    // A missing box still gets an entry, so boxes and start positions keep the same indexes for
    // ShowBox.
    for (ExtendBox* box : _extendBoxes)
        _extendBoxesStartPositions.push_back(box ? box->transform()->localPosition() : engine::Vector3(0, 0, 0));
}

void LootBoxAnimator::StartAnimation() {
    // Undoes the previous Explode before playing, since that left the animator off, the walls
    // displaced and the items hidden.
    ShowBox();
    if (_animator) _animator->Play("Open");
}

void LootBoxAnimator::ShowBox() {
    _wallMove = false;
    if (_animator) _animator->SetEnabled(true);
    for (size_t i = 0; i < _extendBoxes.size() && i < _extendBoxesStartPositions.size(); ++i)
        if (_extendBoxes[i]) _extendBoxes[i]->transform()->SetLocalPosition(_extendBoxesStartPositions[i]);
    for (engine::GameObject* go : _itemsToHide)
        if (go) go->SetActive(true);
}

void LootBoxAnimator::LootBoxFall() {
    if (_cameraAnimation) _cameraAnimation->Play("CameraShake");
    if (_smoke) _smoke->Play();
}

void LootBoxAnimator::Explode() {
    _wallMove = true;
    if (_animator) _animator->SetEnabled(false);
    if (_cameraAnimation) _cameraAnimation->Play("CameraShake");
    if (_frameMeshAnimator) _frameMeshAnimator->Play();
    Invoke("ShowCard", [this] { ShowCard(); }, ShowCardDelay);
    for (engine::GameObject* go : _itemsToHide)
        if (go) go->SetActive(false);
}

void LootBoxAnimator::FixedUpdate() {
    if (!_wallMove) return;
    const float dt = engine::Time::deltaTime();
    // The walls have no end point: they keep moving until ShowBox clears _wallMove and puts them
    // back.
    for (ExtendBox* box : _extendBoxes)
        if (box) box->transform()->SetPosition(box->transform()->position() + box->DirectionMove() * (dt * WallSpeed));
}

void LootBoxAnimator::ShowCard() {
    // A set flag without an initializer falls through to the cards, so the prize is still shown if
    // there is a reveal.
    if (_isSpinAnim && _spinInitializer) {
        if (engine::Transform* parent = _spinInitializer->transform()->parent()) parent->gameObject()->SetActive(true);
        _spinInitializer->StartAction();
    } else if (_shootCard) {
        _shootCard->ShootCards();
    }
}

}  // namespace Tolvern
