/*
 * Keeps variants unique by linear search, comparing shader pointers and keyword lists, and counts
 * distinct shaders on demand.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>
#include <set>

namespace engine {

int ShaderVariantCollection::shaderCount() const {
    std::set<const Shader*> shaders;
    for (const ShaderVariant& v : variants_) shaders.insert(v.shader);
    return static_cast<int>(shaders.size());
}

bool ShaderVariantCollection::Add(const ShaderVariant& v) {
    // Sorting copies makes keyword order irrelevant, so {A, B} matches {B, A}; repeats still
    // count, so {A, A} differs from {A}.
    std::vector<std::string> keys = v.keywords;
    std::sort(keys.begin(), keys.end());
    for (const ShaderVariant& held : variants_) {
        if (held.shader != v.shader) continue;
        std::vector<std::string> k = held.keywords;
        std::sort(k.begin(), k.end());
        if (k == keys) return false;
    }
    variants_.push_back(v);
    warmedUp_ = false;
    return true;
}

}  // namespace engine
