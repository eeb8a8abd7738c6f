#pragma once
// Small pieces of the animated scenes: hands held by inverse kinematics, an object that
// follows a bone, a timeline started on demand, and the random pose choices of animator states.
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class PlayableDirector;
class Transform;
}  // namespace engine

namespace Tolvern {

// At each IK pass both hands go, at full weight, to their hold transforms.
class AnimationIK : public engine::Behaviour, public engine::IAnimatorIK {
public:
    engine::Animator* _animator = nullptr;
    engine::Transform* _leftHandHoldTransform = nullptr;
    engine::Transform* _rightHandHoldTransform = nullptr;

    void OnAnimatorIK(int layerIndex) override;
};

// After all frame updates: at the bone's position, turned to the fixed angles (the bone's own
// rotation is not used).
class BonePositionFollow : public engine::Behaviour {
public:
    engine::Transform* _boneTransform = nullptr;
    engine::Vector3 _boneRotation{0, 0, 0};  // degrees

protected:
    void LateUpdate() override;
};

// Starts its timeline on Play, or on a frame with `_playClip` set (the flag is cleared).
class AlembicObject : public engine::Behaviour {
public:
    engine::PlayableDirector* _playable = nullptr;
    bool _playClip = false;

    void Play();

protected:
    void Update() override;
};

// Entering its state: "InRand" = 1, 2 or 3 and "offset" = a random 0..1.
class RandAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

// Entering its state: "NextRand" = 1 or 2 and "offset" = 0.
class NextRandAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

}  // namespace Tolvern
