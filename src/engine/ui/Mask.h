#pragma once
// Two layout helpers of the UI toolkit.
//  - Mask: its rectangle clips what its children draw (headless: a flag renderers and hit tests
//    read); with showMaskGraphic off the own graphic is not drawn either.
//  - ContentSizeFitter: in the layout phase of each frame, sets its rectangle's width or height
//    (the axes whose fit is PreferredSize) to the preferred size of the Text on the same object.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
    // Whether a point in canvas units lies inside the masked rectangle.
    bool Contains(Vector2 canvasPoint) const;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    // Applies the fit at once (the layout phase calls it too).
    void SetLayoutNow();

protected:
    void LateUpdate() override { SetLayoutNow(); }
};

}  // namespace engine
