/*
 * Holds a shader pointer, a store of values keyed by property id and a list of enabled keywords.
 * Overloads taking a name turn it into an id and forward to the id form, so both reach the same
 * entry. Colours, floats and integers are all packed into a Vector4 in the store, and their
 * getters unpack what GetVector resolves.
 */
#pragma once
// A shader with its values and keywords. Unset values read the shader's declared default (zero
// for undeclared ones).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertyStore.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    explicit Material(Shader* shader);
    // A copy of another material: same shader, values and keywords (the name too).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;
    Shader* shader() const { return shader_; }
    // Swaps the shader only. Values and keywords already set stay, and unset values now read the
    // new shader's defaults.
    void SetShader(Shader* s) { shader_ = s; }

    void SetColor(int id, const Color& c) { store_.SetValue(id, Vector4(c.r, c.g, c.b, c.a)); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    void SetVector(int id, const Vector4& v) { store_.SetValue(id, v); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

    // A float sits in x with the rest zero, so reading 0.5 back as a vector gives (0.5, 0, 0, 0).
    void SetFloat(int id, float v) { store_.SetValue(id, Vector4(v, 0, 0, 0)); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(int id) const { return GetVector(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

    // Integers are kept as floats, as on the GPU.
    void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    // The cast drops the fraction: a stored 2.9 reads as 2. Integers beyond 2^24 may come back
    // rounded, as 16777217 does to 16777216.
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }

    void SetTexture(int id, std::shared_ptr<Texture> t) { store_.SetTexture(id, std::move(t)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    void SetTextureScale(std::string_view name, Vector2 s);
    void SetTextureOffset(std::string_view name, Vector2 o);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;

    // Asks the shader's declarations, not the store: an undeclared property stays false even after
    // a value is set for it.
    bool HasProperty(int id) const { return shader_ && shader_->FindProperty(id) != nullptr; }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    const PropertyStore& store() const { return store_; }
    // Room for a value the game sets later (in play), made now; the value still reads as unset.
    void ReserveProperty(int id) { store_.Reserve(id); }

private:
    Vector4 ScaleOffset(std::string_view name) const;

    // Not owned: copies of the material share it, so it must outlive them. It may be null, and
    // unset values then read as zero.
    Shader* shader_;
    PropertyStore store_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
