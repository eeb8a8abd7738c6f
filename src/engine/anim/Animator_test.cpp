/*
 * Drives animators through whole frames and checks what the pass leaves behind in the bones, the
 * receivers and the log. MakeRig builds a small skeleton whose SpineAim reads an angle, adds to it
 * and writes it back, so a missing restore would show up as a growing angle. The later tests build
 * their own objects where the order of set-up matters, or where parameters alone are tested.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class AnimatorTest : public engine::testing::EngineTest {};

// Adds to a bone's read-back angle every IK pass, as an aim rig does.
class SpineAim : public Behaviour, public IAnimatorIK {
public:
    Transform* spine = nullptr;
    Animator* animator = nullptr;
    float add = 10;
    int calls = 0;
    // Starts at a value the rest pose does not have, so a pass that never ran cannot look like the
    // expected 5.
    float seenBeforeWrite = -1;
    void OnAnimatorIK(int) override {
        ++calls;
        Vector3 e = spine->localEulerAngles();
        seenBeforeWrite = e.x;
        spine->SetLocalEulerAngles(Vector3(e.x + add, e.y, e.z));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, Vector3(1, 2, 3));
    }
};

// Throws at each call; the test looks for its message in the log.
class Thrower : public Behaviour, public IAnimatorIK {
public:
    void OnAnimatorIK(int) override { throw std::runtime_error("rig broke"); }
};

struct Rig {
    GameObject* root;
    Transform* spine;
    Animator* animator;
    SpineAim* aim;
};

// The spine is posed before the Animator is added. The object is active, so adding the component
// captures the rest pose at once, and a later pose would not count. Hips and Spine are the two
// bones; the root itself is not one.
Rig MakeRig() {
    Rig r;
    r.root = GameObject::Create("Model");
    auto* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(r.root->transform(), false);
    auto* spine = GameObject::Create("Spine");
    spine->transform()->SetParent(hips->transform(), false);
    spine->transform()->SetLocalEulerAngles(Vector3(5, 20, 0));
    spine->transform()->SetLocalPosition(Vector3(0, 1, 0));
    r.spine = spine->transform();
    r.animator = r.root->AddComponent<Animator>();
    r.aim = r.root->AddComponent<SpineAim>();
    r.aim->spine = r.spine;
    r.aim->animator = r.animator;
    return r;
}

// Without the restore, x would run 15, 25, 35 and so on. With it, each pass reads 5 and leaves 15.
TEST_F(AnimatorTest, AnIkWriteHoldsForItsFrameOnlyAndNeverAddsUp) {
    Rig r = MakeRig();
    EXPECT_EQ(r.animator->boneCount(), 2);
    for (int i = 0; i < 300; ++i) {
        StepFrame();
        // Every pass starts from the rest pose, so each frame shows rest + one write.
        EXPECT_NEAR(r.aim->seenBeforeWrite, 5, 1e-3) << "frame " << i;
        // The receiver's write outlives the pass: rest 5 plus 10 is still there once the frame is
        // over.
        ASSERT_NEAR(r.spine->localEulerAngles().x, 15, 1e-3) << "frame " << i;
    }
    EXPECT_EQ(r.aim->calls, 300);
    // Code that moves a bone outside the pass sees it put back at the next pass.
    r.spine->SetLocalPosition(Vector3(4, 4, 4));
    StepFrame();
    EXPECT_EQ(r.spine->localPosition(), Vector3(0, 1, 0));
    // IK goals are not part of the rest pose, so the values the receiver set remain readable after
    // the frame. The right hand was never set and keeps its weight of 0.
    EXPECT_EQ(r.animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_EQ(r.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(r.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

TEST_F(AnimatorTest, ScaleIsNotPartOfThePose) {
    Rig r = MakeRig();
    r.spine->SetLocalScale(Vector3(2, 2, 2));
    // Two frames, so that a restore has certainly run after the scale was set.
    StepFrames(2);
    EXPECT_EQ(r.spine->localScale(), Vector3(2, 2, 2));
}

// A bone moved out from under the root keeps the pose its new parent gives it.
TEST_F(AnimatorTest, ABoneMovedOutFromUnderTheRootIsLeftAlone) {
    Rig r = MakeRig();
    StepFrame();
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    // The animator still lists the spine as a bone; only the check against the root during the
    // pass keeps it from writing (0, 1, 0) back.
    r.spine->SetParent(elsewhere, false);
    r.spine->SetLocalPosition(Vector3(5, 6, 7));
    StepFrames(2);
    EXPECT_EQ(r.spine->localPosition(), Vector3(5, 6, 7));
}

// Switches off the animator, the receiver and the object in turn, and steps frames after each to
// see whether the call count moves.
TEST_F(AnimatorTest, PassRunsOnlyWhileAnimatorEnabledObjectActiveAndReceiverEnabled) {
    Rig r = MakeRig();
    StepFrame();
    EXPECT_EQ(r.aim->calls, 1);
    r.animator->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(r.aim->calls, 1);
    r.animator->SetEnabled(true);
    r.aim->SetEnabled(false);
    StepFrame();
    EXPECT_EQ(r.aim->calls, 1);
    // One pass in the first frame and one with only the receiver disabled: a pass counts even when
    // no receiver is called. The two frames with the animator off add nothing.
    EXPECT_EQ(r.animator->passCount(), 2);
    r.aim->SetEnabled(true);
    r.root->SetActive(false);
    StepFrame();
    EXPECT_EQ(r.aim->calls, 1);
    r.root->SetActive(true);
    StepFrame();
    EXPECT_EQ(r.aim->calls, 2);
}

TEST_F(AnimatorTest, RestPoseIsTakenAtTheFirstEnableUnderTheBoneRoot) {
    auto* root = GameObject::Create("Character");
    auto* armature = GameObject::Create("Armature");
    armature->transform()->SetParent(root->transform(), false);
    auto* bone = GameObject::Create("Bone");
    bone->transform()->SetParent(armature->transform(), false);
    auto* gun = GameObject::Create("Gun");  // beside the skeleton: not a bone
    gun->transform()->SetParent(root->transform(), false);
    // While the object is inactive, adding the Animator does not enable it, which leaves time to
    // set boneRoot and pose the bone before the capture.
    root->SetActive(false);
    auto* animator = root->AddComponent<Animator>();
    animator->boneRoot = armature->transform();
    // Posed before the first enable: that is the rest pose.
    bone->transform()->SetLocalPosition(Vector3(0, 3, 0));
    root->SetActive(true);
    EXPECT_TRUE(animator->hasRestPose());
    // Only Bone counts: the armature is the bone root, and the root is not its own bone.
    EXPECT_EQ(animator->boneCount(), 1);
    gun->transform()->SetLocalPosition(Vector3(9, 9, 9));
    bone->transform()->SetLocalPosition(Vector3(1, 1, 1));
    // Both transforms were moved after the capture. The pass puts back the bone and leaves the
    // gun, which it never recorded.
    StepFrame();
    EXPECT_EQ(bone->transform()->localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(gun->transform()->localPosition(), Vector3(9, 9, 9));
}

TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndTheOthersStillRun) {
    auto* go = GameObject::Create("Model");
    go->AddComponent<Animator>();
    // Added before SpineAim, so it is called first, and the call counted below shows that the pass
    // went on after the exception.
    go->AddComponent<Thrower>();
    auto* spine = GameObject::Create("Spine");
    // Parented after the Animator was added, so the spine is not a captured bone; with a single
    // frame this makes no difference.
    spine->transform()->SetParent(go->transform(), false);
    auto* aim = go->AddComponent<SpineAim>();
    aim->spine = spine->transform();
    aim->animator = go->GetComponent<Animator>();
    StepFrame();
    EXPECT_EQ(aim->calls, 1);
    EXPECT_TRUE(logs().Contains("rig broke"));
}

TEST_F(AnimatorTest, ParametersByNameOrHashAndUnknownNamesWarn) {
    auto* a = GameObject::Create("Model")->AddComponent<Animator>();
    a->AddParameter("X", AnimatorControllerParameterType::Float);
    a->AddParameter("Level", AnimatorControllerParameterType::Int);
    a->AddParameter("Swim", AnimatorControllerParameterType::Bool);
    a->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(Animator::StringToHash("X"), Animator::StringToHash(std::string("X")));
    EXPECT_NE(Animator::StringToHash("X"), Animator::StringToHash("Y"));

    // Written by name and read by hash, then the other way round, to show that both reach the same
    // parameter.
    a->SetFloat("X", 0.5f);
    EXPECT_EQ(a->GetFloat(Animator::StringToHash("X")), 0.5f);
    a->SetInteger(Animator::StringToHash("Level"), 3);
    EXPECT_EQ(a->GetInteger("Level"), 3);
    a->SetBool("Swim", true);
    EXPECT_TRUE(a->GetBool("Swim"));
    a->SetTrigger("Jump");
    StepFrames(3);
    EXPECT_TRUE(a->GetBool("Jump"));  // nothing consumes a trigger headless
    a->ResetTrigger("Jump");
    EXPECT_FALSE(a->GetBool("Jump"));

    a->SetFloat("Nope", 1);
    EXPECT_EQ(a->GetFloat("Nope"), 0);
    EXPECT_TRUE(logs().Contains("Parameter 'Nope' does not exist."));
    // Setting an unknown name does not declare it, so the four declared above remain.
    EXPECT_EQ(a->parameterCount(), 4);
}

}  // namespace
