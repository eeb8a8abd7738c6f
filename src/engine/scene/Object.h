#pragma once
// Base of everything the engine owns: game objects, components, and data assets that want a
// name and a handle. Each object has a name and an instance id that increases with creation
// (the tie-breaker of every engine order). Destroy is deferred to the end of the frame.
//
// Objects that may outlive their target are held through Handle<T> (engine/scene/Handle.h): a
// generation-checked weak reference that reads null once its target has been destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

struct TypeInfo;

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // name + " (" + full type name + ")".
    virtual std::string ToString() const;
    // Runtime type of the most derived class.
    const TypeInfo& GetType() const;

    // Deferred: the object stays alive and searchable until the end of the frame (or `delay`
    // seconds of scaled time later, then the end of that frame).
    static void Destroy(Object* obj, float delay = 0.0f);
    // At once: callbacks run now and handles read null on return.
    static void DestroyImmediate(Object* obj);
    // Moves the root of the object's hierarchy into the persistent scene.
    static void DontDestroyOnLoad(Object* obj);

    // True from the moment the engine tore the object down (handles already read null).
    bool IsDestroyed() const { return destroyed_; }
    // True once Destroy was asked, until the object is gone.
    bool IsDestroyPending() const { return destroyPending_; }

    // Slot and generation, for handles.
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

    // Whether the slot still holds the object it held at `generation` (a handle's test).
    static bool SlotAlive(uint32_t slot, uint32_t generation);
    // Objects made and not yet freed (a scene statistic for leak checks).
    static size_t LiveObjectCount();
    // The instance id the newest object got (0 before the first): unchanged means no object,
    // component included, was made in between.
    static int LastInstanceID();

protected:
    // For subclasses that free themselves differently: marks the object dead for handles.
    void MarkDestroyed();
    // The most derived class, where whoever made the object knew it (game objects and
    // components); GetType looks it up otherwise.
    const TypeInfo* knownType_ = nullptr;

private:
    friend class SceneRuntime;
    friend struct SceneRuntimeImpl;
    std::string name_;
    int instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Runtime-type tests by name as well as by C++ type.
template <class T>
bool IsExactly(const Object* o) {
    return o && typeid(*o) == typeid(T);
}
template <class T>
bool IsA(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

}  // namespace engine
