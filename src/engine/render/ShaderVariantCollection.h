#pragma once
// A set of shader variants to prepare ahead of play. The software GPU compiles nothing, so
// warming up only records that it happened.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Shader;

class ShaderVariantCollection {
public:
    struct ShaderVariant {
        Shader* shader = nullptr;
        std::vector<std::string> keywords;
    };

    int shaderCount() const;
    int variantCount() const { return static_cast<int>(variants_.size()); }
    bool isWarmedUp() const { return warmedUp_; }

    // False when that shader and keyword set is already held.
    bool Add(const ShaderVariant& v);
    void Clear() {
        variants_.clear();
        warmedUp_ = false;
    }
    // Synchronous; variants added later need another warm-up.
    void WarmUp() { warmedUp_ = true; }

private:
    std::vector<ShaderVariant> variants_;
    bool warmedUp_ = false;
};

}  // namespace engine
