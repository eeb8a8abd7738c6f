/*
 * Records haptic presets in play order, dropping those that arrive before initialization, while
 * switched off or without focus.
 */
#include "engine/haptics/Haptics.h"

namespace engine {

void Haptics::Initialize() {
    initialized_ = true;
}

void Haptics::PlayPreset(HapticPreset preset) {
    if (!initialized_ || !enabled_ || !focused_) return;
    played_.push_back(preset);
}

void Haptics::Reset() {
    initialized_ = false;
    enabled_ = true;
    focused_ = true;
    played_.clear();
}

}  // namespace engine
