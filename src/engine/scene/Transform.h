#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy. Roots are
// ordered within their scene; children within their parent. World values are computed from
// the parent chain on every read, so a write is visible at once everywhere (physics included).
// A UI object has one pose: the rectangle on it (engine/ui) lays out the x and y of its local
// position (a screen-space root canvas also its place and scale: the screen's middle, the canvas
// scale), so its local position is a view of the rectangle's anchored position and the reverse.
// Reads refresh such a view from the rectangle; writes go through to the rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // --- hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept. Null makes the
    // object a root of its own scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself
    // A direct child by name, or a "a/b/c" path below this transform.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // --- local pose
    Vector3 localPosition() const {
        if (uiDriven_) RefreshUiChain();
        return localPosition_;
    }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const {
        if (uiDriven_) RefreshUiChain();
        return localScale_;
    }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // --- world pose
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // Scale of the world matrix, ignoring skew.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up, u)); }
    void SetRight(Vector3 r) { SetRotation(Quaternion::FromToRotation(Vector3::right, r)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // --- moves
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up) {
        LookAt(target->position(), worldUp);
    }

    // --- conversions
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    // --- change tracking
    // Set whenever this transform's world pose may have changed (a write to it or to any
    // ancestor, or a re-parenting); the reader clears it.
    // Worked out when read (a pose write only stamps the transform written): set by hand, or
    // a write to this transform or an ancestor after the last clear.
    bool hasChanged() const {
        if (changedSet_) return true;
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > clearedAt_) return true;
        return false;
    }
    void SetHasChanged(bool v) {
        changedSet_ = v;
        if (!v) clearedAt_ = poseVersion_;
    }
    // Counts every pose write and re-parenting anywhere, so a reader can skip work when
    // nothing moved since it last looked.
    static uint64_t PoseVersion() { return poseVersion_; }

    // --- pose watchers
    // An engine area that mirrors world poses (physics) counts itself on the transforms it
    // mirrors; a pose change of a watched transform, or of any of its ancestors, then calls the
    // hook with that transform. One hook for the whole engine. Each transform also counts the
    // watchers of its whole subtree, so a pose write walks only the branches that hold one.
    void AddPoseWatcher();
    void RemovePoseWatcher();
    static void SetPoseWatcherHook(void (*hook)(Transform*)) { poseWatcherHook_ = hook; }
    // A re-parenting calls this second hook with every watched transform of the moved subtree
    // (the moved transform and its descendants): their parent chains changed, no other's did.
    static void SetReparentWatcherHook(void (*hook)(Transform*)) { reparentWatcherHook_ = hook; }

    // --- UI layout (engine/ui sets these up)
    // Marks this transform as laid out by a UI rectangle or a root canvas on its object.
    void SetUiDriven(bool driven) { uiDriven_ = driven; }
    bool uiDriven() const { return uiDriven_; }
    // `refresh` refreshes the views of every driven transform from the given one up to the
    // root (one pass down the chain); `write` takes a driven transform's freshly written local
    // position into its layout.
    static void SetUiHooks(void (*refresh)(const Transform*), void (*write)(Transform*, Vector3)) {
        uiRefreshHook_ = refresh;
        uiWriteHook_ = write;
    }
    // For the layout's refresh only: the views as laid out (no change is signalled: the state
    // they show did not change). Null leaves the scale as it is.
    void StoreUiView(Vector3 localPosition, const Vector3* localScale) const {
        localPosition_ = localPosition;
        if (localScale) localScale_ = *localScale;
    }
    // The stored local position, as the layout last left it (no refresh): for the layout itself.
    Vector3 storedLocalPosition() const { return localPosition_; }
    Vector3 storedLocalScale() const { return localScale_; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    friend struct SceneRuntimeImpl;
    void Changed();
    // Refreshes the views of every driven transform from here to the root.
    void RefreshUiChain() const {
        if (uiRefreshHook_) uiRefreshHook_(this);
    }
    Vector3 UiPosition() const;
    Vector3 InverseTransformPointStored(Vector3 p) const;
    Vector3 UiTransformPoint(Vector3 p) const;
    // Whether this transform or an ancestor is driven by a UI layout.
    bool UiInChain() const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->uiDriven_) return true;
        return false;
    }
    void StoreLocalPosition(Vector3 p);
    void MarkChangedTree();
    void MarkReparentedTree();
    void AttachTo(Transform* parent, int index);
    void Detach();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    mutable Vector3 localScale_{1, 1, 1};
    bool uiDriven_ = false;
    bool changedSet_ = true;  // a new transform has changed
    uint64_t changedAt_ = 0;  // poseVersion_ of its last pose write or re-parenting
    uint64_t clearedAt_ = 0;  // poseVersion_ when hasChanged was last cleared
    int poseWatchers_ = 0;
    int watchersBelow_ = 0;  // poseWatchers_ of this transform and every descendant
    static inline uint64_t poseVersion_ = 0;
    static inline void (*poseWatcherHook_)(Transform*) = nullptr;
    static inline void (*reparentWatcherHook_)(Transform*) = nullptr;
    static inline void (*uiRefreshHook_)(const Transform*) = nullptr;
    static inline void (*uiWriteHook_)(Transform*, Vector3) = nullptr;
};

// World pose reads, inline: the frame reads them many times per object, and the short loops up
// the parent chain inline into their callers. A chain with a UI layout in it refreshes its views
// first and then walks again (out of line).
inline Vector3 Transform::position() const {
    if (uiDriven_) return UiPosition();
    Vector3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t->uiDriven_) return UiPosition();
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

inline Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

inline Matrix4x4 Transform::localToWorldMatrix() const {
    if (UiInChain()) RefreshUiChain();
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* t = parent_; t; t = t->parent_)
        m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
    return m;
}

inline Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 in = p;
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->uiDriven_) return UiTransformPoint(in);
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

}  // namespace engine
