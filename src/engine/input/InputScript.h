#pragma once
// The headless app's stand-in for a phone's screen: a script of input events at game times,
// parsed whole before the first frame and played into Input as the frames run.
//
// One event per line; blank lines and lines starting with '#' are skipped. Times are seconds of
// unscaled game time since start; points are screen pixels from the bottom-left; element paths
// are object paths ("MainMenu/Canvas/BattleButton"), and mean the centre of the element's rect.
//   <t> touch down <finger> <x> <y>
//   <t> touch move <finger> <x> <y>
//   <t> touch up <finger>
//   <t> tap <x> <y>                         finger 0 down, up the next frame
//   <t> click <path>                        a tap at the element's centre
//   <t> key <name> [down|up]                without down/up: down, up the next frame
//   <t> drag <path> <dx> <dy> <seconds>     finger 0 down at the element's centre, moved by
//                                           (dx, dy) pixels the next frame, held, then up
// A bad line (unknown verb, bad or missing number, unknown key) fails the whole parse with its
// line number. At play time, an element that is missing or inactive is logged and marks the run
// as failed; the event is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Tap, Click, KeyPress, KeyDown, KeyUp, Drag };
    double time = 0;
    Kind kind = Kind::Tap;
    int finger = 0;
    Vector2 point;
    std::string path;
    KeyCode key = KeyCode::Count;  // Count: no key
    double duration = 0;
    int line = 0;  // where it came from
};

struct InputScriptError {
    int line = 0;
    std::string message;
    std::string Text() const { return "line " + std::to_string(line) + ": " + message; }
};

class InputScript {
public:
    // Appends the events of `text` (line numbers start at `firstLine`); on a bad line returns
    // the error and appends nothing.
    std::optional<InputScriptError> Parse(std::string_view text, int firstLine = 1);
    const std::vector<InputEvent>& events() const { return events_; }
    // The time of the last event, plus its drag duration.
    double EndTime() const;

    // Injects what is due at `now` (before the frame runs); see failed().
    void Play(double now);
    bool failed() const { return failed_; }
    bool finished() const { return next_ >= events_.size() && pending_.empty(); }

    // The screen point of the centre of an element's rect, if the element is present, active
    // and laid out on a canvas.
    static std::optional<Vector2> CentreOf(const GameObject* element);

private:
    struct Pending {
        double at;
        long long play;  // the Play call that scheduled it
        enum class What { Up, Move, KeyUp } what;
        int finger;
        Vector2 point;
        KeyCode key;
    };
    void Start(const InputEvent& e, double now);
    std::optional<Vector2> Element(const InputEvent& e);

    std::vector<InputEvent> events_;
    std::vector<Pending> pending_;
    size_t next_ = 0;
    bool sorted_ = false;
    bool failed_ = false;
    long long plays_ = 0;
};

}  // namespace engine
