/*
 * Resolves what a material reads and edits its texture tiling and keyword list. A value is looked
 * for in the material's own store, then in the shader's declarations, and ends as zero; colours
 * take the same path.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(Shader* shader) : name(shader ? shader->name() : std::string()), shader_(shader) {}

Vector4 Material::GetVector(int id) const {
    // An entry may exist without a value, so finding it is not enough: hasValue decides whether
    // the shader's default applies.
    if (const PropertyValue* p = store_.Find(id); p && p->hasValue) return p->value;
    if (shader_)
        if (const ShaderProperty* d = shader_->FindProperty(id)) return d->defaultValue;
    return Vector4(0, 0, 0, 0);
}

Color Material::GetColor(int id) const {
    Vector4 v = GetVector(id);
    return Color(v.x, v.y, v.z, v.w);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    if (const PropertyValue* p = store_.Find(id); p && p->hasTexture) return p->texture;
    return nullptr;
}

Vector4 Material::ScaleOffset(std::string_view name) const {
    if (const PropertyValue* p = store_.Find(Shader::PropertyToID(name)); p && p->hasScaleOffset)
        return p->scaleOffset;
    return Vector4(1, 1, 0, 0);
}

void Material::SetTextureScale(std::string_view name, Vector2 s) {
    // Scale (x, y) and offset (z, w) share one vector, so the current pair is read first to keep
    // the other half. Setting only the offset (0.25, 0.5) stores (1, 1, 0.25, 0.5).
    Vector4 st = ScaleOffset(name);
    store_.SetScaleOffset(Shader::PropertyToID(name), Vector4(s.x, s.y, st.z, st.w));
}

void Material::SetTextureOffset(std::string_view name, Vector2 o) {
    Vector4 st = ScaleOffset(name);
    store_.SetScaleOffset(Shader::PropertyToID(name), Vector4(st.x, st.y, o.x, o.y));
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = ScaleOffset(name);
    return Vector2(st.x, st.y);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = ScaleOffset(name);
    return Vector2(st.z, st.w);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Checked first so that a keyword is listed at most once.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
