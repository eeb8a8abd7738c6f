#pragma once
// Puts its own rectangle at the start width; nothing drives it yet.
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class ImageFiller : public engine::Behaviour {
public:
    engine::Image* _image = nullptr;  // not read
    int _startWidth = 110;

    void Fill();

protected:
    void Awake() override;

private:
    engine::RectTransform* _text = nullptr;
};

}  // namespace Tolvern
