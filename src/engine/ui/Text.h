#pragma once
// A text widget as state: its text (rich-text tags kept as written), colour, size and font
// material. Nothing is drawn headless; sizes come from the metrics model (TextMetrics.h), and a
// layout refresh is counted so callers can see that one was asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextMetrics.h"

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
    float fontSize = 36;

    // The width of the widest line with no width limit, tags stripped.
    float preferredWidth() const { return TextMetrics::Measure(text_, fontSize, characterSpacing).width; }
    float preferredHeight() const { return TextMetrics::Measure(text_, fontSize, characterSpacing).height; }
    // Laid out in a box `maxWidth` wide (words wrap at blanks): the widest line and the lines.
    float renderedWidth(float maxWidth) const {
        return TextMetrics::Measure(text_, fontSize, characterSpacing, maxWidth).width;
    }
    int lineCount(float maxWidth = 0) const {
        return TextMetrics::Measure(text_, fontSize, characterSpacing, maxWidth).lines;
    }

    // Rebuilds the text's layout at once (headless: counted only).
    void ForceMeshUpdate() { ++layoutRefreshes_; }
    int64_t layoutRefreshCount() const { return layoutRefreshes_; }

private:
    std::string text_;
    int64_t layoutRefreshes_ = 0;
};

}  // namespace engine
