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
//   <t> follow <finger> <path> <target> <pixels> <seconds>
//                                           the finger down at the element's centre and held
//                                           for <seconds>; from the next frame on, every frame
//                                           it sits <pixels> from where it went down in the
//                                           direction the named target gives (see AddTarget),
//                                           or back there while the target gives none; then up
//   <t> type <path> "<text>"               the element's input field opened as by a tap (it
//                                           must be interactable), the text typed into it and
//                                           the edit ended; in the text \" is a quote, \\ a
//                                           backslash and \n the enter key
//   <t> repeat <count> <period>             the lines up to the matching "end" play <count>
//   ...                                     times, the k-th time (from 0) shifted by
//   end                                     <t> + k * <period>; times inside are relative to
//                                           that; blocks nest
//   <t> wait <path> <seconds>               from <t> on, waits until the element is shown
//                                           (present, active, laid out on a canvas, not hidden)
//                                           for at most <seconds>; the lines after it, up to the
//                                           next wait, count their times from the frame it was
//                                           seen shown (it is looked for every 0.1 s of game
//                                           time). Not inside a repeat block. An element not
//                                           shown in time is logged and fails the run; the lines
//                                           after the wait are dropped. Each Parse call's first
//                                           lines count from the start of the run.
// A bad line (unknown verb, bad or missing number, unknown key or target, a block left open or
// an "end" without one, a script expanding to more than kMaxEvents events) fails the whole
// parse with its line number. At play time, an element that is missing, inactive or hidden (a
// disabled canvas above it, a canvas group that blocks no rays) is logged and marks the run as
// failed; the event is dropped. A held follow whose element becomes hidden is lifted with a
// line; the touch was made while the control was shown, so the run is not failed for it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Tap, Click, KeyPress, KeyDown, KeyUp, Drag, Follow, Type, Wait };
    double time = 0;
    Kind kind = Kind::Tap;
    int finger = 0;
    Vector2 point;  // tap and touch points, the drag's offset
    std::string path;
    std::string text;  // type: what is typed
    KeyCode key = KeyCode::Count;  // Count: no key
    double duration = 0;  // wait: the most seconds it waits
    int target = -1;      // follow: index of the target
    int opens = -1;       // wait: the section of lines its element's showing starts
    float reach = 0;      // follow: pixels from the centre
    int line = 0;         // where it came from
};

struct InputScriptError {
    int line = 0;
    std::string message;
    std::string Text() const { return "line " + std::to_string(line) + ": " + message; }
};

class InputScript {
public:
    static constexpr size_t kMaxEvents = 200000;
    // How often a wait looks for its element, in seconds of game time.
    static constexpr double kWaitCheckSeconds = 0.1;

    // A direction for "follow" lines, asked every frame of the hold: screen-space, any length
    // (it is normalised), or none.
    using Target = std::function<std::optional<Vector2>()>;
    // Names a target; lines may use it once it is added (before Parse).
    void AddTarget(std::string name, Target target);

    // Appends the events of `text` (line numbers start at `firstLine`); on a bad line returns
    // the error and appends nothing.
    std::optional<InputScriptError> Parse(std::string_view text, int firstLine = 1);
    const std::vector<InputEvent>& events() const { return events_; }
    // The time of the last event, plus its hold; infinity while a wait has not yet seen its
    // element (the lines after it have no time yet).
    double EndTime() const;

    // Injects what is due at `now` (before the frame runs); see failed().
    void Play(double now);
    bool failed() const { return failed_; }
    bool finished() const { return next_ >= events_.size() && pending_.empty() && waiting_ == 0; }

    // The screen point of the centre of an element's rect, if the element is present, active,
    // laid out on a canvas and shown (see Shown).
    static std::optional<Vector2> CentreOf(const GameObject* element);
    // Whether an active element is shown: every canvas above it is enabled and no canvas group
    // above it stops rays.
    static bool Shown(const GameObject* element);

private:
    struct Pending {
        double at;
        long long play;  // the Play call that scheduled it
        enum class What { Up, Move, KeyUp, Follow, Wait } what;
        int finger;
        Vector2 point;
        KeyCode key;
        size_t event;  // follow, wait: index of its event in events_ (started events keep their place)
        Handle<GameObject> element;  // follow: the element pressed
    };
    void Start(size_t index, double now);
    std::optional<Vector2> Element(const InputEvent& e);
    void TypeInto(const InputEvent& e);
    // One frame of a held follow; false once it is over.
    bool Hold(const Pending& p, double now);
    // One frame of a running wait; false once its element was shown (its lines then get their
    // times from `now`) or its time ran out.
    bool Wait(const Pending& p, double now);
    void UpdateEndTime();

    std::vector<InputEvent> events_;
    // The lines after each wait, times relative to the wait's end, until it ends (then moved into
    // events_ with their times set); indexed by InputEvent::opens.
    std::vector<std::vector<InputEvent>> sections_;
    size_t waiting_ = 0;  // sections whose wait has not ended
    size_t heldEvents_ = 0;  // events in sections_ (the cap counts them too)
    double endTime_ = 0;
    double waitCheckAt_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::string> targetNames_;
    std::vector<Target> targets_;
    size_t next_ = 0;
    bool sorted_ = false;
    bool failed_ = false;
    long long plays_ = 0;
};

}  // namespace engine
