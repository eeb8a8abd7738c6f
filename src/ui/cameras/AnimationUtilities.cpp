/*
 * Feeds small changes to the engine's animation objects: hand targets, a followed bone's position,
 * a timeline start and random animator parameters. The pieces share no state, and each acts from
 * its own engine callback.
 */
#include "ui/cameras/AnimationUtilities.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void AnimationIK::OnAnimatorIK(int) {
    if (!_animator) return;
    using Goal = engine::AvatarIKGoal;
    const struct {
        Goal goal;
        engine::Transform* hold;
    } hands[] = {{Goal::LeftHand, _leftHandHoldTransform}, {Goal::RightHand, _rightHandHoldTransform}};
    for (const auto& h : hands) {
        // A hand without a hold is left as it is; the other one is still set.
        if (!h.hold) continue;
        _animator->SetIKPositionWeight(h.goal, 1);
        _animator->SetIKRotationWeight(h.goal, 1);
        _animator->SetIKPosition(h.goal, h.hold->position());
        _animator->SetIKRotation(h.goal, h.hold->rotation());
    }
}

void BonePositionFollow::LateUpdate() {
    if (!_boneTransform) return;
    transform()->SetPosition(_boneTransform->position());
    transform()->SetRotation(engine::Quaternion::Euler(_boneRotation));
}

void AlembicObject::Play() {
    if (_playable) _playable->Play();
}

void AlembicObject::Update() {
    if (!_playClip) return;
    // Cleared before playing, so one set flag gives one start, and it is used up even with no
    // timeline.
    _playClip = false;
    Play();
}

void RandAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The integer range leaves out its upper bound, so 4 is never drawn.
    animator.SetInteger("InRand", engine::Random::Range(1, 4));
    animator.SetFloat("offset", engine::Random::Range(0.0f, 1.0f));
}

void NextRandAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger("NextRand", engine::Random::Range(1, 3));
    animator.SetFloat("offset", 0);
}

}  // namespace Tolvern
