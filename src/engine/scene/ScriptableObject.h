#pragma once
// A data asset: a named engine object that lives outside any scene. Its loader calls
// OnAfterDeserialize, then OnEnable, once at load, and OnDisable when the asset is released.
#include "engine/scene/Object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    using Object::Object;
    virtual void OnAfterDeserialize() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};

}  // namespace engine
