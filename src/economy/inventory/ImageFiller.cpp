/*
 * Looks up the RectTransform on its own object at Awake; Fill then moves it, or does nothing
 * without one.
 */
#include "economy/inventory/ImageFiller.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

void ImageFiller::Awake() {
    _text = gameObject()->GetComponent<engine::RectTransform>();
}

void ImageFiller::Fill() {
    if (_text) _text->anchoredPosition = {static_cast<float>(_startWidth), 0};
}

}  // namespace Tolvern
