#pragma once
// The immediate-mode GUI. Once per frame, in the render phase, every enabled GUIBehaviour on an
// active object gets one OnGUI call (one repaint pass; there are no layout or input passes),
// in the order the behaviours were made. What the calls draw is recorded: textures stretched
// over a rectangle and labels, each with the GUI depth at the time of the call (a lower depth
// is drawn on top). The record of a pass stays readable until the next pass starts.
//
// Rectangles are in screen pixels from the top-left corner. Text is measured with the text
// metrics model (engine/ui/TextMetrics.h).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Texture;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct GUIContent {
    std::string text;
    GUIContent() = default;
    explicit GUIContent(std::string t) : text(std::move(t)) {}
};

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 13;  // what a font size of 0 draws at

    bool richText = false;
    RectOffset border, padding, margin;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color(0, 0, 0, 1);
    int fontSize = 0;
    bool wordWrap = false;

    // The size the content needs at this style's font size: the measured text (at least one
    // line high) plus the padding.
    Vector2 CalcSize(const GUIContent& content) const;
};

struct GUIDrawCall {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect position;
    int depth = 0;
    const Texture* texture = nullptr;  // Texture calls
    std::string text;                  // Label calls, with their style's values below
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color;
};

class GUI {
public:
    static int depth();
    static void SetDepth(int value);

    // A null texture draws nothing.
    static void DrawTexture(const Rect& position, const Texture* image);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);

    // The draws of the last pass, in call order.
    static std::span<const GUIDrawCall> Recorded();
    // Passes run since the engine started (or its last reset).
    static long long Passes();

    // The render-phase hook (installed by the engine).
    static void InstallFrameHook();
    // One pass now (the frame loop runs it; benchmarks may call it alone).
    static void RunPass();
};

// A behaviour that draws in the GUI pass.
class GUIBehaviour : public Behaviour {
public:
    GUIBehaviour();
    ~GUIBehaviour() override;
    virtual void OnGUI() {}
};

}  // namespace engine
