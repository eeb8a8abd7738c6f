#pragma once
// Headless animator: parameters, a rest pose and the inverse-kinematics pass.
//
// There are no clips here, so nothing would ever put the bones back between frames. The
// animator therefore keeps the rest pose itself: the first time it is enabled it records the
// local position and rotation of every bone (each transform below its bone root), and at the
// start of each frame's pass it writes that pose back before OnAnimatorIK runs. A bone written
// in OnAnimatorIK holds for the rest of that frame only, which is what a clip-driven skeleton
// gives: code that reads a bone's angles back and adds to them (the spine aim) does not add up
// frame after frame. Scale is not part of the pose: effects that scale a model keep their
// scale.
//
// Each frame, in the animators phase, every enabled animator on an active object (in creation
// order) restores its pose and then calls OnAnimatorIK(0) once on each enabled behaviour of
// its own object that implements IAnimatorIK, in component order. An exception in a receiver
// is logged and the pass goes on.
//
// Parameters are data, as a controller would declare them: AddParameter declares one; setting
// or reading a name the animator does not have logs "Parameter '<name>' does not exist." and
// changes nothing. Triggers stay set until ResetTrigger (no state machine consumes them here).
//
// States are clips played by name, as data: AddState declares one (a clip with its length,
// loop flag and events, and optionally the state that follows when it ends). Play(name) enters
// that state at once, from its start or a normalised time; an unknown name logs
// "Animator.GotoState: State could not be found" and changes nothing. In the animators phase,
// before the pose and IK, the current state's clip moves on by the scaled frame time and fires
// its events on the animator's object through named messages (SendMessage). A state that does
// not loop holds at its end (normalised time 1) or, with a next state, enters it in the frame
// it ends. A disabled animator does not advance; its state waits where it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {

class Transform;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A behaviour that takes part in its object's animator IK pass.
class IAnimatorIK {
public:
    virtual ~IAnimatorIK() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // Stable for the run and across runs (FNV-1a of the UTF-8 bytes).
    static int StringToHash(std::string_view name);

    // --- parameters
    void AddParameter(std::string_view name, AnimatorControllerParameterType type);
    bool HasParameter(int id) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // Bools and triggers.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // --- states
    void AddState(std::string_view name, AnimationClip clip, std::string_view next = {});
    bool HasState(std::string_view name) const { return FindState(name) >= 0; }
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // The current state's name, empty before the first Play.
    std::string_view currentState() const;
    bool IsInState(std::string_view name) const { return current_ >= 0 && currentState() == name; }
    // Time into the current state over its length (0..1; 1 once a state that does not loop ended).
    float normalizedTime() const;

    // --- IK goals (state only: the headless skeleton does not solve them)
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float w) { Goal(goal).positionWeight = w; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float w) { Goal(goal).rotationWeight = w; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    // --- rest pose
    // Bones are the transforms below this one (the animator's own transform when unset),
    // taken at the first enable. Set it before then.
    Transform* boneRoot = nullptr;
    int boneCount() const { return static_cast<int>(bones_.size()); }
    bool hasRestPose() const { return captured_; }

    // Frames whose pass ran (restore and IK).
    int64_t passCount() const { return passes_; }

    // The animators phase: every live animator's pass. Installed into the frame loop once by
    // the engine start-up.
    static void AdvanceAll();
    static void InstallFrameHook();

protected:
    void OnEnable() override;

private:
    struct Param {
        int id;
        AnimatorControllerParameterType type;
        float value;
        std::string name;
    };
    struct IKGoalState {
        Vector3 position{0, 0, 0};
        Quaternion rotation = Quaternion::identity;
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct Bone {
        Handle<Transform> transform;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    IKGoalState& Goal(AvatarIKGoal g) { return goals_[static_cast<int>(g) & 3]; }
    const IKGoalState& Goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g) & 3]; }
    Param* Find(int id, std::string_view nameForLog, bool bad);
    const Param* Find(int id, std::string_view nameForLog) const;
    void SetValue(int id, std::string_view name, float v);
    float GetValue(int id, std::string_view name) const;
    void CaptureRestPose();
    void Pass();
    void RefreshReceivers();

    struct State {
        std::string name;
        AnimationClip clip;
        std::string next;
    };
    int FindState(std::string_view name) const;
    void AdvanceState(float dt);

    std::vector<State> states_;
    int current_ = -1;
    uint64_t playSerial_ = 0;
    ClipCursor cursor_;
    std::vector<Param> params_;
    IKGoalState goals_[4];
    std::vector<Bone> bones_;
    bool captured_ = false;
    struct Receiver {
        Handle<Behaviour> behaviour;
        IAnimatorIK* ik;
    };
    std::vector<Receiver> receivers_;
    size_t receiversForCount_ = static_cast<size_t>(-1);
    int64_t passes_ = 0;
};

}  // namespace engine
