#pragma once
// Keyboard state per frame. Nothing here reads a real keyboard: tests and the headless app's
// input script press and release keys with SetKey, and the frame loop latches what was set at
// the start of each frame (its input phase), so every reader of one frame sees the same state:
//   GetKey      held during this frame
//   GetKeyDown  pressed since the previous frame (held now, not held then)
//   GetKeyUp    released since the previous frame (held then, not held now)
// A press and release between two frames is not seen; a key held across frames is.
#include <array>
#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t { Z, B, T, Space, N, M, O, C, A, Escape, Home, Count };

class Input {
public:
    static bool GetKey(KeyCode key) { return now_[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return now_[Index(key)] && !before_[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return !now_[Index(key)] && before_[Index(key)]; }

    // Injected state, seen from the next frame's input phase on.
    static void SetKey(KeyCode key, bool down) { pending_[Index(key)] = down; }

    // Frame loop: the input phase takes the injected state as this frame's.
    static void Latch();
    // Engine reset: every key up, nothing pending.
    static void Reset();

private:
    static constexpr std::size_t kCount = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static inline std::array<bool, kCount> pending_{};
    static inline std::array<bool, kCount> now_{};
    static inline std::array<bool, kCount> before_{};
};

}  // namespace engine
