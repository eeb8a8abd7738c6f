#pragma once
// A text label: the text as plain text (rich-text tags kept), its colour, font and size.
// Headless, nothing is drawn; the owner of the screen reads the text back.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Text : public Behaviour {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    // Font asset and its material by name (the fonts are the project's, not ours).
    std::string font;
    std::string fontMaterial;
    float fontSize = 36;
    float characterSpacing = 0;
    float lineSpacing = 0;
};

}  // namespace engine
