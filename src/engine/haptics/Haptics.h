#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// The device's predefined haptic patterns.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

// The device's haptic player. Headless: plays are recorded instead of felt; a device without
// haptics is simulated by switching HapticsEnabled off.
class Haptics {
public:
    Haptics() = delete;

    static void Initialize();
    static bool IsInitialized() { return initialized_; }
    // Whether the device can and may play haptics.
    static bool HapticsEnabled() { return enabled_; }
    static void SetHapticsEnabled(bool enabled) { enabled_ = enabled; }
    static void PlayPreset(HapticPreset preset);
    // The application lost / regained focus; plays are dropped while it is away.
    static void SetApplicationFocus(bool focused) { focused_ = focused; }

    static const std::vector<HapticPreset>& Played() { return played_; }
    // Back to the start state (for a fresh run).
    static void Reset();

private:
    static inline bool initialized_ = false;
    static inline bool enabled_ = true;
    static inline bool focused_ = true;
    static inline std::vector<HapticPreset> played_;
};

}  // namespace engine
