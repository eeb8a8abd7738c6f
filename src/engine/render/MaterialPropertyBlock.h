/*
 * Collects property values by id, packed into vectors the same way a material packs them, but with
 * no shader behind them. A getter here therefore gives zero for whatever was not set. Code that
 * layers the block over a material goes through store(), where an unset value can be told from a
 * zero one.
 */
#pragma once
// Per-renderer values laid over a material's at draw time, leaving the material untouched.
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertyStore.h"
#include "engine/render/Shader.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(int id, const Color& c) { store_.SetValue(id, Vector4(c.r, c.g, c.b, c.a)); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetVector(int id, const Vector4& v) { store_.SetValue(id, v); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    // Overwrites the whole vector: a float set on an id that held a colour leaves y, z and w at
    // zero.
    void SetFloat(int id, float v) { store_.SetValue(id, Vector4(v, 0, 0, 0)); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { store_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }

    Color GetColor(int id) const {
        Vector4 v = GetVector(id);
        return Color(v.x, v.y, v.z, v.w);
    }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const {
        const PropertyValue* p = store_.Find(id);
        // The entry may hold only a texture, so hasValue is tested as well as the pointer.
        return p && p->hasValue ? p->value : Vector4(0, 0, 0, 0);
    }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    float GetFloat(int id) const { return GetVector(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

    bool isEmpty() const { return store_.Empty(); }
    void Clear() { store_.Clear(); }
    // Lets a reader check hasValue and hasTexture before falling back to the material.
    const PropertyStore& store() const { return store_; }

private:
    PropertyStore store_;
};

}  // namespace engine
