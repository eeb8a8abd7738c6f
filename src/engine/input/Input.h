#pragma once
// Keys, mouse and touches, all injected (tests, the app's input script) and latched once per
// frame at the start of the input phase, before any pointer dispatch or update. Between two
// latches the readings stay fixed.
//
// Touches: a finger is pressed with BeginTouch, moved with MoveTouch and lifted with EndTouch
// (or CancelTouch); each latch turns the fingers into this frame's touches with their phases:
// Began in the first frame, Moved when the position changed since the last frame (delta = the
// change), else Stationary, and Ended or Canceled once, after which the finger is gone. A finger
// begun and ended before one latch shows as Began, then Ended at the next. For odd sequences a
// test can hand over the next frame's raw touch list with SetNextFrameTouches, which replaces
// what the fingers would have given for that one frame. With multiTouchEnabled off only the
// first touch appears.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

enum class KeyCode : std::uint8_t { Z, B, T, Space, N, M, O, C, A, Escape, Home, Count };

class Input {
public:
    // --- readings of the current frame
    static int touchCount();
    static Touch GetTouch(int index);  // an index out of range throws ArgumentException
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool on);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    // --- injection, seen from the next latch on
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    static void SetNextFrameTouches(std::vector<Touch> touches);
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);

    // Latches the injected state, then runs the pointer dispatcher; the frame loop calls it
    // first in the input phase.
    static void Latch();
    // What turns the latched pointers into UI events (the event system sets it).
    static void SetPointerDispatcher(void (*dispatch)());
    // Back to no input, multi-touch on; called by the engine reset.
    static void Reset();
};

}  // namespace engine
