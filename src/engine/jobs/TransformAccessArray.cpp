/*
 * Holds a list of transform handles and a parallel list of slots that jobs read and write in place
 * of the scene. BeginJob fills the slots from the transforms, and the EndJob matching the first
 * BeginJob writes the changed ones back. The busy_ count spans that period, and CheckIdle rejects
 * Add, RemoveAtSwapBack, Clear and Dispose while it is above zero.
 */
#include "engine/jobs/TransformAccessArray.h"

#include "engine/core/Exceptions.h"
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace native {
void CountContainer(int delta);
}

TransformAccessArray::TransformAccessArray(int capacity) : created_(true) {
    transforms_.reserve(capacity > 0 ? capacity : 0);
    slots_.reserve(capacity > 0 ? capacity : 0);
    native::CountContainer(1);
}

TransformAccessArray::TransformAccessArray(TransformAccessArray&& o) noexcept
    : transforms_(std::move(o.transforms_)), slots_(std::move(o.slots_)), created_(o.created_), busy_(o.busy_) {
    // The moved-from array must look disposed, or its destructor would report a leak and lower the
    // container count a second time.
    o.created_ = false;
    o.busy_ = 0;
}

TransformAccessArray& TransformAccessArray::operator=(TransformAccessArray&& o) noexcept {
    if (this != &o) {
        if (created_) {
            native::CountLeak("TransformAccessArray");
            Dispose();
        }
        transforms_ = std::move(o.transforms_);
        slots_ = std::move(o.slots_);
        created_ = o.created_;
        busy_ = o.busy_;
        o.created_ = false;
        o.busy_ = 0;
    }
    return *this;
}

TransformAccessArray::~TransformAccessArray() {
    // A job still reading or writing these slots must finish before they go.
    if (busy_ > 0) JobSystem::CompleteAll();
    if (created_) {
        native::CountLeak("TransformAccessArray");
        Dispose();
    }
}

void TransformAccessArray::Dispose() {
    // A repeated Dispose does nothing, so the container count drops once per created array.
    if (!created_) return;
    CheckIdle();
    created_ = false;
    // Swapping with an empty temporary releases the storage; clear() would keep the capacity.
    std::vector<Handle<Transform>>().swap(transforms_);
    std::vector<Slot>().swap(slots_);
    native::CountContainer(-1);
}

void TransformAccessArray::CheckIdle() const {
    if (busy_ > 0)
        throw InvalidOperationException(
            "The TransformAccessArray is used by a scheduled job; complete the job before changing it.");
}

void TransformAccessArray::Add(Transform* t) {
    CheckIdle();
    transforms_.emplace_back(t);
}

void TransformAccessArray::RemoveAtSwapBack(int index) {
    CheckIdle();
    if (index < 0 || index >= length()) throw ArgumentOutOfRangeException("index");
    // The last handle fills the gap, so order is not kept: removing index 1 from A, B, C, D leaves
    // A, D, C.
    transforms_[index] = transforms_.back();
    transforms_.pop_back();
}

void TransformAccessArray::Clear() {
    CheckIdle();
    transforms_.clear();
}

void TransformAccessArray::BeginJob() {
    ++busy_;
    if (busy_ > 1) return;  // a second job over the same array reads the same snapshot
    slots_.resize(transforms_.size());
    for (size_t i = 0; i < transforms_.size(); ++i) {
        Slot& s = slots_[i];
        // Flags from an earlier job must not survive, or EndJob would write back poses this job
        // never set.
        s.positionWritten = s.rotationWritten = false;
        if (Transform* t = transforms_[i].Get()) {
            s.position = t->position();
            s.rotation = t->rotation();
        } else {
            // A destroyed transform still fills its slot, so slot and transform indexes stay
            // aligned.
            s.position = Vector3::zero;
            s.rotation = Quaternion::identity;
        }
    }
}

void TransformAccessArray::EndJob() {
    if (busy_ == 0) return;
    // With two jobs pending, the first EndJob only lowers the count; the last one applies the
    // writes.
    if (--busy_ > 0) return;
    for (size_t i = 0; i < transforms_.size() && i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        Transform* t = transforms_[i].Get();
        if (!t) continue;
        if (s.positionWritten && s.rotationWritten) t->SetPositionAndRotation(s.position, s.rotation);
        else if (s.positionWritten) t->SetPosition(s.position);
        else if (s.rotationWritten) t->SetRotation(s.rotation);
        s.positionWritten = s.rotationWritten = false;
    }
}

}  // namespace engine
