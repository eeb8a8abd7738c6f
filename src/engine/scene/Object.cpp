/*
 * Gives each engine object its identity: an instance id that grows with creation and a slot with a
 * generation, against which handles are checked. Construction takes a slot, destruction advances
 * its generation so that old handles stop matching, and freeing the object returns the slot for
 * reuse. The static destroy calls decide only whether a request is allowed and leave the teardown
 * to SceneRuntime.
 */
#include "engine/scene/Object.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
// Generation per slot; a handle is alive while its generation matches. Slots are reused
// through a free list, so handles stay small and checks stay O(1).
std::vector<uint32_t>& Generations() {
    static std::vector<uint32_t> g{0};  // slot 0 is never used
    return g;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
int nextInstanceId = 0;
}  // namespace

Object::Object() : Object(std::string()) {}

// Ids start at 1 and are not reused, unlike slots. A reused slot keeps the generation it was left
// with: if slot 5 was handed out at generation 1 and its object destroyed, the next owner gets
// generation 2, and an old handle (5, 1) no longer matches.
Object::Object(std::string name) : name_(std::move(name)), instanceId_(++nextInstanceId) {
    auto& gens = Generations();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(gens.size());
        gens.push_back(1);
    }
    generation_ = gens[slot_];
}

Object::~Object() {
    // MarkDestroyed may already have advanced the generation; the check keeps it to one step per
    // object. The slot is released only here, so a destroyed object that still occupies memory
    // cannot share its slot.
    if (!destroyed_) ++Generations()[slot_];
    FreeSlots().push_back(slot_);
}

void Object::MarkDestroyed() {
    // Makes repeated calls harmless, so nested teardowns may both reach this point.
    if (destroyed_) return;
    destroyed_ = true;
    ++Generations()[slot_];
}

int Object::LastInstanceID() { return nextInstanceId; }

size_t Object::LiveObjectCount() {
    // Slots handed out so far, less the unused slot 0 and those waiting for reuse. Objects marked
    // destroyed but not yet freed still count.
    return Generations().size() - 1 - FreeSlots().size();
}

bool Object::SlotAlive(uint32_t slot, uint32_t generation) {
    auto& gens = Generations();
    return slot < gens.size() && gens[slot] == generation;
}

const TypeInfo& Object::GetType() const {
    // The lookup uses the dynamic type, which within a constructor or destructor is the class
    // being built or torn down, not the most derived one.
    return knownType_ ? *knownType_ : TypeRegistry::Of(typeid(*this));
}

std::string Object::ToString() const {
    return name_ + " (" + GetType().fullName + ")";
}

void Object::Destroy(Object* obj, float delay) {
    SceneRuntime::QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    // Tested before the contact check, so null is ignored without an error.
    if (!obj) return;
    if (SceneRuntime::InContactCallback()) {
        Debug::LogError(
            "Destroying object immediately is not permitted during physics trigger/contact, animation event "
            "callbacks, rendering callbacks or OnValidate. You must use Destroy instead.");
        return;
    }
    SceneRuntime::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    // Accepts a game object or one of its components. Null and other kinds of object fail both
    // casts and are ignored.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->IsDestroyed()) return;
    // The whole hierarchy moves, since scenes hold root objects: passing a child takes its root
    // and siblings along.
    Transform* root = go->transform()->root();
    SceneRuntime::MoveRootToScene(root->gameObject(), SceneRuntime::PersistentScene());
}

void ThrowMissingReference(const std::string& typeName) {
    throw MissingReferenceException("The object of type '" + typeName +
                                    "' has been destroyed but you are still trying to access it.");
}

void ThrowNullReference() {
    throw NullReferenceException();
}

}  // namespace engine
