/*
 * Keeps the parent and child links of game objects and their local poses, and converts between
 * local and world space by walking the parent chain. World setters turn their input into local
 * values under the parent, and every pose write ends in Changed, which stamps a new version and
 * tells the pose watchers. Reparenting runs Detach, AttachTo, the pose correction, Changed and
 * then the activity refresh, in that order. Counts of watchers are kept on all ancestors, so a
 * change can skip subtrees that have none.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {
// An axis scaled to zero cannot be undone; it yields 0 here instead of infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// --- hierarchy

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw ArgumentOutOfRangeException("Transform child out of bounds");
    return children_[index];
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Walks one path segment per level and takes the first child with that name, without going back to
// try a later namesake. An empty path returns this transform, and so "a/" finds the same child as
// "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Roots are numbered by their place in the scene's root list; a root without a scene answers 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    SceneData* s = gameObject()->scene().data();
    if (!s) return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
    return static_cast<int>(it - s->roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C, D
        // gives B, C, A, D.
        int i = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + i, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (SceneData* s = gameObject()->scene().data()) {
        move(s->roots, gameObject());
    }
}

void Transform::SetAsLastSibling() {
    // Far beyond any real list, so the clamp turns it into the end.
    SetSiblingIndex(1 << 30);
}

void Transform::Detach() {
    if (parent_) {
        // The whole subtree's watcher count leaves every old ancestor, which must happen while
        // parent_ still leads to them.
        for (Transform* t = parent_; t; t = t->parent_) t->watchersBelow_ -= watchersBelow_;
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        parent_ = nullptr;
    } else if (SceneData* s = gameObject()->scene().data()) {
        auto& r = s->roots;
        r.erase(std::remove(r.begin(), r.end(), gameObject()), r.end());
    }
}

// Expects Detach to have run first, since it only adds links and watcher counts. With no parent
// the object becomes a root of the scene it already belongs to.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    if (parent) {
        for (Transform* t = parent; t; t = t->parent_) t->watchersBelow_ += watchersBelow_;
        int i = std::clamp(index, 0, parent->childCount());
        parent->children_.insert(parent->children_.begin() + i, this);
        SceneData* s = parent->gameObject()->scene().data();
        // The subtree follows its new parent into another scene.
        if (s != gameObject()->scene().data()) SceneRuntime::SetSubtreeScene(gameObject(), s);
    } else if (SceneData* s = gameObject()->scene().data()) {
        int i = std::clamp(index, 0, static_cast<int>(s->roots.size()));
        s->roots.insert(s->roots.begin() + i, gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make '" + gameObject()->name() + "' a child of its own descendant.");
        return;
    }
    // Read before the links change, because these values depend on the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    AttachTo(parent, 1 << 30);
    if (reparentWatcherHook_ && watchersBelow_ > 0) MarkReparentedTree();
    if (worldPositionStays) {
        if (parent) {
            // Solves for the local pose that gives the old world pose under the new parent. A
            // world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale
            // of 0 it becomes 0.
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
            Vector3 ps = parent->lossyScale();
            localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                           SafeDiv(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        // A UI object keeps its drawn place: its rectangle takes the new local position.
        if (uiDriven_ && uiWriteHook_) uiWriteHook_(this, localPosition_);
    }
    Changed();
    // Comes last, so callbacks run by an activity change find the new parent and pose in place.
    SceneRuntime::RefreshActivity(gameObject());
}

// Each SetParent call removes the child from the list, which ends the loop. Working from the back,
// children A, B, C are appended to the scene roots as C, B, A.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// --- pose

void Transform::Changed() {
    changedAt_ = ++poseVersion_;
    if (watchersBelow_ > 0) MarkChangedTree();
}

// Depth first, children last to first (the order the watchers have always been told in). It
// recurses instead of keeping a stack, so a pose write touches no allocator.
void Transform::MarkChangedTree() {
    if (poseWatchers_ && poseWatcherHook_) poseWatcherHook_(this);
    if (watchersBelow_ == poseWatchers_) return;  // none below
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->watchersBelow_ > 0) (*it)->MarkChangedTree();
}

// watchersBelow_ includes the transform's own watchers, so it is raised here as well as on every
// ancestor.
void Transform::AddPoseWatcher() {
    ++poseWatchers_;
    for (Transform* t = this; t; t = t->parent_) ++t->watchersBelow_;
}

void Transform::RemovePoseWatcher() {
    // Without this check an unmatched removal would push the counts of the whole chain below zero.
    if (poseWatchers_ == 0) return;
    --poseWatchers_;
    for (Transform* t = this; t; t = t->parent_) --t->watchersBelow_;
}

// The caller has already checked that the hook is set. Children are visited first to last, unlike
// in MarkChangedTree.
void Transform::MarkReparentedTree() {
    if (poseWatchers_) reparentWatcherHook_(this);
    if (watchersBelow_ == poseWatchers_) return;  // none below
    for (Transform* child : children_)
        if (child->watchersBelow_ > 0) child->MarkReparentedTree();
}

// Starts from the local position and applies each ancestor's scale, rotation and offset in turn. A
// local x of 1 under an unrotated parent at x 10 with scale 2 gives 12.
Vector3 Transform::UiPosition() const {
    RefreshUiChain();
    Vector3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

Vector3 Transform::UiTransformPoint(Vector3 p) const {
    RefreshUiChain();
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

// Leaves out Changed, so a caller can store a rotation too and notify the watchers once for both.
void Transform::StoreLocalPosition(Vector3 p) {
    localPosition_ = p;
    if (uiDriven_ && uiWriteHook_) uiWriteHook_(this, localPosition_);
}

void Transform::SetLocalPosition(Vector3 p) {
    StoreLocalPosition(p);
    Changed();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Changed();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
}

void Transform::SetPosition(Vector3 p) {
    // With an unrotated parent at x 10 and scale 2, a world x of 14 is stored as a local 2.
    StoreLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
    Changed();
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    StoreLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Changed();
}

Vector3 Transform::lossyScale() const {
    Matrix4x4 m = localToWorldMatrix();
    // Remove the rotation, then read the diagonal.
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Inverse(rotation()));
    Matrix4x4 s = r * m;
    // Under a rotated parent with uneven scale the product also has off-diagonal terms; these are
    // dropped, so the result is then an approximation.
    return {s(0, 0), s(1, 1), s(2, 2)};
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Refreshed once here for the whole chain, so the recursion can read the stored fields
    // directly.
    if (UiInChain()) RefreshUiChain();
    return InverseTransformPointStored(p);
}

Vector3 Transform::InverseTransformPointStored(Vector3 p) const {
    // Undo from the root down (recursing up first, so nothing is allocated).
    if (parent_) p = parent_->InverseTransformPointStored(p);
    // Undoes offset, rotation and scale in the reverse of the order in which they are applied.
    Vector3 v = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

// Uses rotation alone, so scale does not alter the length.
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return Quaternion::Inverse(rotation()) * d;
}

// Applies scale and rotation up the chain but no offsets, as a vector has no place.
Vector3 Transform::TransformVector(Vector3 v) const {
    if (UiInChain()) RefreshUiChain();
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    if (UiInChain()) RefreshUiChain();
    // The parent links lead upwards while the undoing must start at the root, hence the list read
    // backwards.
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        Vector3 u = Quaternion::Inverse(t->localRotation_) * v;
        v = {SafeDiv(u.x, t->localScale_.x), SafeDiv(u.y, t->localScale_.y), SafeDiv(u.z, t->localScale_.z)};
    }
    return v;
}

// --- moves

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    // The offset from the point is turned and added back: half a turn about x 1 takes an object
    // from x 2 to x 0. The object's own rotation turns by the same amount.
    SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (d.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
