#pragma once
// Marker taking a path text that it does not keep. No run-time effect.
#include <string_view>

struct EventListenerAttribute {
    constexpr explicit EventListenerAttribute(std::string_view) {}
};
