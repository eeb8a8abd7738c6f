#pragma once
// What a shader reads at draw time: a property block's value if it has one, else the material's,
// else the shader's default.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class MaterialView {
public:
    MaterialView(const Material& material, const MaterialPropertyBlock* block) : material_(material), block_(block) {}

    Vector4 GetVector(int id) const {
        if (block_)
            if (const PropertyValue* p = block_->store().Find(id); p && p->hasValue) return p->value;
        return material_.GetVector(id);
    }
    Color GetColor(int id) const {
        Vector4 v = GetVector(id);
        return Color(v.x, v.y, v.z, v.w);
    }
    float GetFloat(int id) const { return GetVector(id).x; }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    // The raw pointer stays valid for the draw: the material or block holds a reference.
    Texture* GetTexture(int id) const {
        if (block_)
            if (const PropertyValue* p = block_->store().Find(id); p && p->hasTexture) return p->texture.get();
        if (const PropertyValue* p = material_.store().Find(id); p && p->hasTexture) return p->texture.get();
        return nullptr;
    }
    bool IsKeywordEnabled(std::string_view k) const { return material_.IsKeywordEnabled(k); }
    const Material& material() const { return material_; }

private:
    const Material& material_;
    const MaterialPropertyBlock* block_;
};

}  // namespace engine
