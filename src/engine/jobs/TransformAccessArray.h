#pragma once
// The transforms a parallel transform job moves. Scheduling takes a snapshot of their world
// positions and rotations; the job reads the snapshot and writes into a staging array, and
// Complete writes the staged values to the transforms on the main thread, in index order. The
// scene graph and everything that watches it (colliders) therefore stay single-threaded, and a
// job sees the poses of the moment it was scheduled.
//
// A persistent native container: it must be disposed, and it may not change while a job that
// uses it is pending (InvalidOperationException).
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace engine {

class Transform;

class TransformAccessArray {
public:
    TransformAccessArray() = default;
    explicit TransformAccessArray(int capacity);
    TransformAccessArray(const TransformAccessArray&) = delete;
    TransformAccessArray& operator=(const TransformAccessArray&) = delete;
    TransformAccessArray(TransformAccessArray&& o) noexcept;
    TransformAccessArray& operator=(TransformAccessArray&& o) noexcept;
    ~TransformAccessArray();

    bool isCreated() const { return created_; }
    void Dispose();
    int length() const { return static_cast<int>(transforms_.size()); }
    int capacity() const { return static_cast<int>(transforms_.capacity()); }

    void Add(Transform* t);
    void RemoveAtSwapBack(int index);
    void Clear();
    // Null once that transform's object is destroyed.
    Transform* operator[](int index) const { return transforms_[index].Get(); }
    bool busy() const { return busy_ > 0; }

    // --- for the job system
    struct Slot {
        Vector3 position;
        Quaternion rotation;
        bool positionWritten = false;
        bool rotationWritten = false;
    };
    void BeginJob();  // snapshot
    void EndJob();    // apply the staged writes
    Slot& slot(int index) { return slots_[index]; }

private:
    void CheckIdle() const;

    std::vector<Handle<Transform>> transforms_;
    std::vector<Slot> slots_;
    bool created_ = false;
    int busy_ = 0;
};

// One transform as a transform job sees it.
class TransformAccess {
public:
    TransformAccess(TransformAccessArray::Slot& slot) : slot_(&slot) {}
    Vector3 position() const { return slot_->position; }
    void SetPosition(Vector3 p) {
        slot_->position = p;
        slot_->positionWritten = true;
    }
    Quaternion rotation() const { return slot_->rotation; }
    void SetRotation(Quaternion q) {
        slot_->rotation = q;
        slot_->rotationWritten = true;
    }

private:
    TransformAccessArray::Slot* slot_;
};

}  // namespace engine
