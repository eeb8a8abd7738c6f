/*
 * Holds injected keys, buttons, mouse and fingers, and turns them into readings that change only
 * at a latch. The injection calls write to the "next" values and the finger list. Latch shifts
 * next to current and current to previous, builds the touch list from the fingers, and then calls
 * the pointer dispatcher. The down and up queries compare the current values with the previous
 * ones.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

struct Finger {
    int id = 0;
    Vector2 position;
    Vector2 latched;  // position at the last latch
    bool seen = false;  // has shown as Began
    bool ended = false;
    bool canceled = false;
};

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

struct InputState {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;  // this frame
    std::optional<std::vector<Touch>> nextFrame;
    bool multiTouch = true;
    std::array<bool, kKeys> keyNext{}, key{}, keyPrev{};
    std::array<bool, kButtons> buttonNext{}, button{}, buttonPrev{};
    Vector2 mouseNext, mouse;
    void (*dispatch)() = nullptr;
};

InputState& S() {
    static InputState s;  // reset with the engine (Input::Reset)
    return s;
}

// Ended fingers are skipped, so a lifted finger can't be moved or ended again, and its id can be
// pressed anew before the old one has left the list.
Finger* FindFinger(int id) {
    for (Finger& f : S().fingers)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

bool KeyIndex(KeyCode key, int& i) {
    i = static_cast<int>(key);
    return i >= 0 && i < kKeys;
}

}  // namespace

int Input::touchCount() {
    int n = static_cast<int>(S().touches.size());
    // The touches beyond the first are only hidden, not dropped, so switching multi-touch back on
    // shows them again in the same frame.
    return S().multiTouch ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw ArgumentException("Index out of bounds.");
    return S().touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool on) { S().multiTouch = on; }

bool Input::GetKey(KeyCode k) {
    int i;
    return KeyIndex(k, i) && S().key[i];
}
bool Input::GetKeyDown(KeyCode k) {
    int i;
    // True for one latch only. A key pressed and released between two latches never shows, as
    // SetKey keeps just the last value.
    return KeyIndex(k, i) && S().key[i] && !S().keyPrev[i];
}
bool Input::GetKeyUp(KeyCode k) {
    int i;
    return KeyIndex(k, i) && !S().key[i] && S().keyPrev[i];
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().button[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().button[b] && !S().buttonPrev[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && !S().button[b] && S().buttonPrev[b]; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }

void Input::BeginTouch(int fingerId, Vector2 position) {
    if (FindFinger(fingerId)) return;  // already down
    Finger f;
    f.id = fingerId;
    f.position = f.latched = position;
    S().fingers.push_back(f);
}
void Input::MoveTouch(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}
void Input::EndTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) f->ended = true;
}
void Input::CancelTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) f->ended = f->canceled = true;
}
void Input::SetNextFrameTouches(std::vector<Touch> touches) { S().nextFrame = std::move(touches); }
void Input::SetKey(KeyCode key, bool down) {
    int i;
    if (KeyIndex(key, i)) S().keyNext[i] = down;
}
void Input::SetMouseButton(int b, bool down) {
    if (b >= 0 && b < kButtons) S().buttonNext[b] = down;
}
void Input::SetMousePosition(Vector2 position) { S().mouseNext = position; }
void Input::SetPointerDispatcher(void (*dispatch)()) { S().dispatch = dispatch; }

void Input::Latch() {
    InputState& s = S();
    // Previous must take the old current value before it is overwritten, or no key or button
    // change would ever be seen.
    s.keyPrev = s.key;
    s.key = s.keyNext;
    s.buttonPrev = s.button;
    s.button = s.buttonNext;
    s.mouse = s.mouseNext;

    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // This test comes before the one for ended, so a finger pressed and lifted before one
        // latch still shows as Began, and as Ended at the next.
        if (!f.seen) {
            t.phase = TouchPhase::Began;
            f.seen = true;
        } else if (f.ended) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.latched;
            f.seen = false;  // marks it for removal below
        } else {
            t.deltaPosition = f.position - f.latched;
            t.phase = t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.latched = f.position;
        s.touches.push_back(t);
    }
    // Being ended alone isn't enough for removal: a finger that has just shown as Began has seen
    // set and must stay for its last touch.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                   [](const Finger& f) { return f.ended && !f.seen; }),
                    s.fingers.end());
    // The fingers have already advanced, so a phase replaced by the raw list isn't shown again
    // later.
    if (s.nextFrame) {
        s.touches = std::move(*s.nextFrame);
        s.nextFrame.reset();
    }
    // Runs last so that the dispatcher reads this frame's state.
    if (s.dispatch) s.dispatch();
}

void Input::Reset() {
    // The dispatcher is wiring rather than input, so it outlives the reset.
    auto dispatch = S().dispatch;
    S() = InputState();
    S().dispatch = dispatch;
}

}  // namespace engine
