#pragma once
// Named shader values kept by materials and property blocks, keyed by property id.
#include <memory>
#include <unordered_map>

#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

struct PropertyValue {
    bool hasValue = false;
    bool hasTexture = false;
    bool hasScaleOffset = false;
    Vector4 value{0, 0, 0, 0};
    std::shared_ptr<Texture> texture;
    Vector4 scaleOffset{1, 1, 0, 0};
};

class PropertyStore {
public:
    // Setting an id that is already stored never allocates.
    void SetValue(int id, const Vector4& v) {
        PropertyValue& p = values_[id];
        p.hasValue = true;
        p.value = v;
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) {
        PropertyValue& p = values_[id];
        p.hasTexture = true;
        p.texture = std::move(t);
    }
    void SetScaleOffset(int id, const Vector4& st) {
        PropertyValue& p = values_[id];
        p.hasScaleOffset = true;
        p.scaleOffset = st;
    }
    const PropertyValue* Find(int id) const {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : &it->second;
    }
    // An entry for `id` with nothing set in it (it reads as unset), made ahead so that setting
    // the id later allocates nothing.
    void Reserve(int id) { values_.try_emplace(id); }
    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    std::unordered_map<int, PropertyValue> values_;
};

}  // namespace engine
