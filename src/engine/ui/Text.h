#pragma once
// A text widget as state: its text (rich-text tags kept as written), colour and font
// material. Nothing is measured or drawn headless; a layout refresh is counted so callers can
// see that one was asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

class Text : public Behaviour {
public:
    const std::string& text() const { return text_; }
    // Reuses the text's storage when it is large enough.
    void SetText(std::string_view value) { text_.assign(value.data(), value.size()); }

    Color color = Color::white;
    std::shared_ptr<Material> fontMaterial;
    // The font asset by name (the fonts are the project's, not ours) and its spacings.
    std::string font;
    float characterSpacing = 0;
    float lineSpacing = 0;

    // Rebuilds the text's layout at once (headless: counted only).
    void ForceMeshUpdate() { ++layoutRefreshes_; }
    int64_t layoutRefreshCount() const { return layoutRefreshes_; }

private:
    std::string text_;
    int64_t layoutRefreshes_ = 0;
};

}  // namespace engine
