/*
 * Turns a text of timed lines into events and plays them as injected input. Parse checks the
 * lines, unrolls repeats and splits the events at each wait: the first section joins the timeline
 * at once, the others are held until their wait's element is shown. Play, called with a rising
 * time, first serves the follow-ups left by earlier calls, then starts the events that have come
 * due. Targets must be added before the parse of a follow line that names them.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

// The words are views into the line, so they live no longer than it does, and ParseLine relies on
// this to work out where a word stood.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be used up, so "1.5x" is refused. from_chars also reads "inf" and "nan",
// which the last test keeps out.
bool Number(std::string_view w, double& out) {
    if (w.empty()) return false;
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
}

// Accepts whole numbers from 0 to 31; out may already be overwritten when the result is false.
bool Finger(std::string_view w, int& out) {
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && out >= 0 && out < 32;
}

bool Key(std::string_view w, KeyCode& out) {
    static constexpr std::pair<std::string_view, KeyCode> kKeys[] = {
        {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"M", KeyCode::M}, {"N", KeyCode::N},
        {"O", KeyCode::O}, {"T", KeyCode::T}, {"Z", KeyCode::Z}, {"Space", KeyCode::Space},
        {"Escape", KeyCode::Escape}, {"Home", KeyCode::Home}};
    for (auto& [name, code] : kKeys)
        if (name == w) {
            out = code;
            return true;
        }
    return false;
}

// The quoted text of a type line: everything from the first '"' after the path to its closing
// '"', with \" \\ and \n (a line break: the keyboard's enter) as escapes; only blanks may follow.
std::optional<std::string> QuotedText(std::string_view line, std::string_view path, std::string& out) {
    // The line handed in starts right after the verb, with only blanks before the path, so the
    // first match is the path itself and not a piece of the time or the verb.
    const size_t pathAt = line.find(path);
    size_t i = pathAt == std::string_view::npos ? line.size() : pathAt + path.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] != '"') return "type needs an element path and a text in double quotes";
    out.clear();
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Only a quote without a backslash gets here, as the escape branch below steps over
            // the character it escapes.
            for (++i; i < line.size(); ++i)
                if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    return std::string("type takes nothing after its text");
            return std::nullopt;
        }
        if (c == '\\') {
            // A backslash as the last character leaves the loop and is reported as a missing
            // closing quote.
            if (++i >= line.size()) break;
            const char n = line[i];
            if (n == '"' || n == '\\')
                out.push_back(n);
            else if (n == 'n')
                out.push_back('\n');
            else
                return "unknown escape '\\" + std::string(1, n) + "' in the text (\\\", \\\\ and \\n are known)";
            continue;
        }
        // The cast keeps the bytes of non-ASCII UTF-8 text, which are negative where char is
        // signed, from counting as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return std::string("the text holds a control character");
        out.push_back(c);
    }
    return std::string("the text has no closing double quote");
}

// One line into an event; the error text when it is bad.
std::optional<std::string> ParseLine(std::string_view line, const std::vector<std::string_view>& w, InputEvent& e,
                                     const std::vector<std::string>& targets) {
    if (w.size() < 2) return "an event needs a time and a verb";
    if (!Number(w[0], e.time) || e.time < 0) return "bad time '" + std::string(w[0]) + "'";
    std::string_view verb = w[1];
    auto need = [&](size_t n) { return w.size() == n; };
    // Reads words i and i + 1 without a bounds check, so callers test the word count first and
    // rely on || stopping there.
    auto point = [&](size_t i, Vector2& p) -> bool {
        double x = 0, y = 0;
        if (!Number(w[i], x) || !Number(w[i + 1], y)) return false;
        p = Vector2(static_cast<float>(x), static_cast<float>(y));
        return true;
    };
    if (verb == "touch") {
        if (w.size() < 4) return "touch needs down, move or up and a finger";
        if (!Finger(w[3], e.finger)) return "bad finger '" + std::string(w[3]) + "'";
        if (w[2] == "down" || w[2] == "move") {
            if (!need(6) || !point(4, e.point)) return "touch " + std::string(w[2]) + " needs a finger and x y";
            e.kind = w[2] == "down" ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchMove;
            return std::nullopt;
        }
        if (w[2] == "up") {
            if (!need(4)) return "touch up takes only a finger";
            e.kind = InputEvent::Kind::TouchUp;
            return std::nullopt;
        }
        return "touch needs down, move or up, not '" + std::string(w[2]) + "'";
    }
    if (verb == "tap") {
        if (!need(4) || !point(2, e.point)) return "tap needs x y";
        e.kind = InputEvent::Kind::Tap;
        return std::nullopt;
    }
    if (verb == "click") {
        if (!need(3)) return "click needs one element path";
        e.kind = InputEvent::Kind::Click;
        e.path = std::string(w[2]);
        return std::nullopt;
    }
    if (verb == "type") {
        // A quote in the third word means the path was left out, as in: 2 type "a b". An empty
        // text still counts as a word, so four is the least for a good line.
        if (w.size() < 4 || w[2].find('"') != std::string_view::npos)
            return "type needs an element path and a text in double quotes";
        // The words can't be used for the text, as splitting loses its blanks. For "2 type A"
        // followed by a text, the verb starts at 2 and is 4 long, so the rest is taken from 6.
        if (auto err = QuotedText(line.substr(static_cast<size_t>(w[1].data() - line.data()) + w[1].size()), w[2],
                                  e.text))
            return err;
        e.kind = InputEvent::Kind::Type;
        e.path = std::string(w[2]);
        return std::nullopt;
    }
    if (verb == "key") {
        if (w.size() < 3 || w.size() > 4) return "key needs a key name and optionally down or up";
        if (!Key(w[2], e.key)) return "unknown key '" + std::string(w[2]) + "'";
        e.kind = InputEvent::Kind::KeyPress;
        if (w.size() == 4) {
            if (w[3] == "down")
                e.kind = InputEvent::Kind::KeyDown;
            else if (w[3] == "up")
                e.kind = InputEvent::Kind::KeyUp;
            else
                return "key takes down or up, not '" + std::string(w[3]) + "'";
        }
        return std::nullopt;
    }
    if (verb == "drag") {
        // The pair is an offset from the element's centre, not a screen position; Start adds the
        // two.
        if (!need(6) || !point(3, e.point) || !Number(w[5], e.duration) || e.duration < 0)
            return "drag needs an element path, dx dy and a duration";
        e.kind = InputEvent::Kind::Drag;
        e.path = std::string(w[2]);
        return std::nullopt;
    }
    if (verb == "follow") {
        double reach = 0;
        if (!need(7) || !Finger(w[2], e.finger) || !Number(w[5], reach) || reach < 0 || reach > 1e6 ||
            !Number(w[6], e.duration) || e.duration < 0)
            return "follow needs a finger, an element path, a target, a distance in pixels and a duration";
        auto it = std::find(targets.begin(), targets.end(), w[4]);
        if (it == targets.end()) return "unknown target '" + std::string(w[4]) + "'";
        e.kind = InputEvent::Kind::Follow;
        e.path = std::string(w[3]);
        // The event keeps the target's index and not its name, so positions in the target list
        // must never change.
        e.target = static_cast<int>(it - targets.begin());
        e.reach = static_cast<float>(reach);
        return std::nullopt;
    }
    if (verb == "wait") {
        if (!need(4) || !Number(w[3], e.duration) || !(e.duration > 0))
            return "wait needs an element path and the most seconds to wait (above 0)";
        e.kind = InputEvent::Kind::Wait;
        e.path = std::string(w[2]);
        return std::nullopt;
    }
    return "unknown verb '" + std::string(verb) + "'";
}

// An open repeat block: its events so far, with times relative to its start.
struct Block {
    // For a nested block this is relative to the block around it, which adds its own start when it
    // closes.
    double start = 0;
    long long count = 0;
    double period = 0;
    // The line of the repeat itself, so that errors found at its end point to where it was opened.
    int line = 0;
    std::vector<InputEvent> events;
};

}  // namespace

void InputScript::AddTarget(std::string name, Target target) {
    auto it = std::find(targetNames_.begin(), targetNames_.end(), name);
    if (it != targetNames_.end()) {
        // Replacing in place keeps the index, so follow events parsed earlier use the new target
        // too.
        targets_[static_cast<size_t>(it - targetNames_.begin())] = std::move(target);
        return;
    }
    targetNames_.push_back(std::move(name));
    targets_.push_back(std::move(target));
}

// Works on local lists until the last line has passed, so a failed parse leaves the script as it
// was. Later calls add to what is already there.
std::optional<InputScriptError> InputScript::Parse(std::string_view text, int firstLine) {
    // [0]: the lines timed from the start of the run; then the lines after each wait.
    std::vector<std::vector<InputEvent>> sections(1);
    std::vector<Block> open;
    // Every event held so far, in this parse and before it: the cap counts the whole script.
    size_t held = events_.size() + heldEvents_;
    int lineNo = firstLine;
    size_t start = 0;
    // The bound includes the size itself, so an empty text or one ending in a line break gives a
    // last empty line, after which the missing line break ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto w = Words(line);
        std::vector<InputEvent>& out = open.empty() ? sections.back() : open.back().events;
        if (w.empty() || w[0].front() == '#') {
            // nothing
        } else if (w[0] == "end") {
            if (w.size() != 1) return InputScriptError{lineNo, "end takes nothing after it"};
            if (open.empty()) return InputScriptError{lineNo, "end without a repeat"};
            Block b = std::move(open.back());
            // From here `out` refers to a block that is gone, so the copies go through `into`: the
            // enclosing block or, at the outermost level, the current section.
            open.pop_back();
            std::vector<InputEvent>& into = open.empty() ? sections.back() : open.back().events;
            // The block's events were counted once when read and are taken out before the product
            // is checked. With 10 held, 2 of them in a block repeated 3 times, this gives 8, and 8
            // + 6 = 14 at the end. Dividing the room left, instead of multiplying, avoids an
            // overflow.
            held -= b.events.size();
            if (!b.events.empty() && static_cast<size_t>(b.count) > (kMaxEvents - held) / b.events.size())
                return InputScriptError{b.line, "the repeat makes more than " + std::to_string(kMaxEvents) +
                                                    " events"};
            for (long long k = 0; k < b.count; ++k) {
                // A block starting at 2 with a period of 0.5 puts an event at 0.1 at 2.1, 2.6 and
                // 3.1.
                const double shift = b.start + static_cast<double>(k) * b.period;
                for (const InputEvent& e : b.events) {
                    InputEvent copy = e;
                    copy.time += shift;
                    if (!std::isfinite(copy.time) || !std::isfinite(copy.time + copy.duration))
                        return InputScriptError{b.line, "the repeat reaches a time too large"};
                    into.push_back(std::move(copy));
                }
            }
            held += b.events.size() * static_cast<size_t>(b.count);
        } else if (w.size() >= 2 && w[1] == "repeat") {
            Block b;
            b.line = lineNo;
            double count = 0;
            if (!Number(w[0], b.start) || b.start < 0) return InputScriptError{lineNo, "bad time '" + std::string(w[0]) + "'"};
            // The upper limit is tested while the count is still a double, so the cast to an
            // integer below can't overflow.
            if (w.size() != 4 || !Number(w[2], count) || count < 1 || count > static_cast<double>(kMaxEvents) ||
                count != std::floor(count) || !Number(w[3], b.period) || b.period < 0)
                return InputScriptError{lineNo, "repeat needs a whole count from 1 and a period"};
            b.count = static_cast<long long>(count);
            open.push_back(std::move(b));
        } else {
            InputEvent e;
            e.line = lineNo;
            if (auto err = ParseLine(line, w, e, targetNames_)) return InputScriptError{lineNo, *err};
            if (held >= kMaxEvents)
                return InputScriptError{lineNo, "more than " + std::to_string(kMaxEvents) + " events"};
            const bool wait = e.kind == InputEvent::Kind::Wait;
            if (wait && !open.empty())
                return InputScriptError{lineNo, "wait cannot be inside a repeat (its lines would have no time)"};
            // The index this wait's section will have in sections_ once the parse succeeds. With 2
            // sections kept from before and only the first one here, it is 2, and the section
            // opened below lands there.
            if (wait) e.opens = static_cast<int>(sections_.size() + sections.size() - 1);
            out.push_back(std::move(e));
            ++held;
            // Growing the list may move the vector that `out` refers to, so this comes after its
            // last use.
            if (wait) sections.emplace_back();
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lineNo;
    }
    if (!open.empty()) return InputScriptError{open.back().line, "repeat without end"};
    events_.insert(events_.end(), std::make_move_iterator(sections[0].begin()),
                   std::make_move_iterator(sections[0].end()));
    // Must keep the order of the sections, since each wait already holds its index. Their events
    // count as held until the wait is settled.
    for (size_t k = 1; k < sections.size(); ++k) {
        heldEvents_ += sections[k].size();
        sections_.push_back(std::move(sections[k]));
        ++waiting_;
    }
    // The new events may be earlier than ones already queued; the next Play sorts them in.
    sorted_ = false;
    UpdateEndTime();
    return std::nullopt;
}

double InputScript::EndTime() const { return endTime_; }

void InputScript::UpdateEndTime() {
    // Lines behind an open wait have no known time yet, so no end can be given.
    if (waiting_ > 0) {
        endTime_ = std::numeric_limits<double>::infinity();
        return;
    }
    double end = 0;
    // A drag at 3 that lasts 0.5 ends at 3.5. A wait's duration is only its time limit and so adds
    // nothing.
    for (const InputEvent& e : events_)
        end = std::max(end, e.time + (e.kind == InputEvent::Kind::Wait ? 0.0 : e.duration));
    endTime_ = end;
}

bool InputScript::Shown(const GameObject* element) {
    if (!element || !element->activeInHierarchy()) return false;
    // Starts at the element itself and goes up to the root, as a switched-off canvas at any level
    // hides what is below it. An element that its canvas groups close to raycasts also counts as
    // not shown.
    for (const Transform* t = element->transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
        if (canvas && !canvas->enabled()) return false;
    }
    return CanvasGroup::AllowsRaycasts(element);
}

// Empty for a null or inactive object, for one without a RectTransform or canvas, and for a hidden
// one, so callers need only this one test.
std::optional<Vector2> InputScript::CentreOf(const GameObject* element) {
    if (!element || !element->activeInHierarchy()) return std::nullopt;
    auto* rect = element->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !Shown(element)) return std::nullopt;
    // Where its centre is drawn, through every pose above it.
    return rect->DrawnScreenCentre();
}

// The path is looked up when the event plays, so the element need not exist at parse time. A
// failure is logged and marks the run as failed, but the script goes on.
std::optional<Vector2> InputScript::Element(const InputEvent& e) {
    GameObject* go = GameObject::Find(e.path);
    auto centre = CentreOf(go);
    if (!centre) {
        const char* why = go && go->activeInHierarchy() && go->GetComponent<RectTransform>() && !Shown(go)
                              ? "' is hidden"
                              : "' is missing or inactive";
        Debug::LogError("Input script line " + std::to_string(e.line) + ": element '" + e.path + why);
        failed_ = true;
    }
    return centre;
}

void InputScript::Start(size_t index, double now) {
    const InputEvent& e = events_[index];
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            Input::BeginTouch(e.finger, e.point);
            break;
        case K::TouchMove:
            Input::MoveTouch(e.finger, e.point);
            break;
        case K::TouchUp:
            Input::EndTouch(e.finger);
            break;
        case K::Tap:
            Input::BeginTouch(0, e.point);
            // Stamped with the current play count, this entry is first served by the next Play.
            // The press and the lift therefore fall into different calls, even though its time is
            // already due.
            pending_.push_back({now, plays_, Pending::What::Up, 0, e.point, KeyCode::Count, 0, {}});
            break;
        case K::Click:
            if (auto c = Element(e)) {
                Input::BeginTouch(0, *c);
                pending_.push_back({now, plays_, Pending::What::Up, 0, *c, KeyCode::Count, 0, {}});
            }
            break;
        case K::KeyPress:
            Input::SetKey(e.key, true);
            pending_.push_back({now, plays_, Pending::What::KeyUp, 0, {}, e.key, 0, {}});
            break;
        case K::KeyDown:
            Input::SetKey(e.key, true);
            break;
        case K::KeyUp:
            Input::SetKey(e.key, false);
            break;
        case K::Drag:
            if (auto c = Element(e)) {
                Input::BeginTouch(0, *c);
                pending_.push_back({now, plays_, Pending::What::Move, 0, *c + e.point, KeyCode::Count, 0, {}});
                // The count one higher holds the lift back until a Play after the move, even for a
                // duration of 0: started in play 10, the drag moves in 11 and ends in 12 at the
                // earliest.
                pending_.push_back({now + e.duration, plays_ + 1, Pending::What::Up, 0, {}, KeyCode::Count, 0, {}});
            }
            break;
        case K::Type:
            TypeInto(e);
            break;
        case K::Wait:
            pending_.push_back({now + e.duration, plays_, Pending::What::Wait, 0, {}, KeyCode::Count, index, {}});
            // Pulls the shared check time forward, so a new wait gets its first look in the next
            // Play and not only after the usual interval.
            waitCheckAt_ = std::min(waitCheckAt_, now);
            break;
        case K::Follow:
            if (auto c = Element(e)) {
                Input::BeginTouch(e.finger, *c);
                // Stores the event's index, since the event list may move when a wait appends to
                // it. The centre is kept as the point where the finger went down.
                pending_.push_back({now + e.duration, plays_, Pending::What::Follow, e.finger, *c, KeyCode::Count,
                                    index, Handle<GameObject>(GameObject::Find(e.path))});
            }
            break;
    }
}

void InputScript::TypeInto(const InputEvent& e) {
    // Element has logged any failure already, and its success means the lookup below finds an
    // object.
    if (!Element(e)) return;
    InputField* field = GameObject::Find(e.path)->GetComponent<InputField>();
    const std::string where = "Input script line " + std::to_string(e.line) + ": element '" + e.path;
    if (!field) {
        Debug::LogError(where + "' is no input field");
        failed_ = true;
        return;
    }
    // As a tap on the field opens the keyboard: only on one that takes input.
    if (!field->isFocused() && !field->ActivateInputField()) {
        Debug::LogError(where + "' is not interactable; nothing is typed");
        failed_ = true;
        return;
    }
    field->Type(e.text);
    // The keyboard's done key.
    field->DeactivateInputField();
}

// One step of a follow. Returns false once the finger is lifted, which removes the entry from the
// pending list.
bool InputScript::Hold(const Pending& p, double now) {
    const InputEvent& e = events_[p.event];
    if (now >= p.at) {
        Input::EndTouch(p.finger);
        return false;
    }
    if (!Shown(p.element.Get()) || !CentreOf(p.element.Get())) {
        // Not a fault: a hold may be meant to last until its control goes (a match's fire
        // stick at the match's end); the run goes on.
        Debug::Log("Input script line " + std::to_string(e.line) + ": element '" + e.path +
                          "' was hidden or removed while held; the finger is lifted");
        Input::EndTouch(p.finger);
        return false;
    }
    // From where the finger went down, as a real finger stays put when the element under it
    // moves (a joystick's knob follows the drag).
    Vector2 to = p.point;
    // Without a target function or a direction from it, the finger goes back to where it was
    // pressed.
    if (const Target& target = targets_[static_cast<size_t>(e.target)]) {
        if (std::optional<Vector2> d = target()) {
            const float length = d->magnitude();
            // Only the direction counts; the distance is the script's. A reach of 50 and a
            // direction of (3, 4), of length 5, move the finger by (30, 40). The lower limit
            // avoids dividing by zero.
            if (length > 1e-6f && std::isfinite(length)) to = p.point + *d * (e.reach / length);
        }
    }
    Input::MoveTouch(p.finger, to);
    return true;
}

bool InputScript::Wait(const Pending& p, double now) {
    // Once the time is up the element gets a last look whatever the check interval says, and being
    // shown then still counts as success.
    const bool late = now >= p.at;
    if (now < waitCheckAt_ && !late) return true;
    const InputEvent& e = events_[p.event];
    std::vector<InputEvent>& lines = sections_[static_cast<size_t>(e.opens)];
    const bool shown = CentreOf(GameObject::Find(e.path)).has_value();
    if (!shown && !late) return true;
    if (shown) {
        // `e` is not used past here: the appends may move it.
        for (InputEvent& ev : lines) {
            // Times after a wait count from the moment the element was seen: a line at 0.5 behind
            // a wait met at 7 plays at 7.5. Play sorts and starts events after this step, so a
            // line at 0 still goes out in the same call.
            ev.time += now;
            events_.push_back(std::move(ev));
        }
        sorted_ = false;
    } else {
        std::ostringstream text;
        text << "Input script line " << e.line << ": element '" << e.path << "' was not shown within " << e.duration
             << " s; the " << lines.size() << " events after the wait are dropped";
        Debug::LogError(text.str());
        failed_ = true;
    }
    // Met or missed, these lines are no longer held: they are now either counted in events_ or
    // dropped.
    heldEvents_ -= lines.size();
    lines.clear();
    lines.shrink_to_fit();
    --waiting_;
    UpdateEndTime();
    return false;
}

void InputScript::Play(double now) {
    // Follow-ups (the up of a tap, a drag's move, a follow's steps) go in a later frame than
    // their start. Kept entries are compacted in place: a frame of play allocates nothing.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        bool stays = true;
        // Entries from the current call would carry the same count, so only those left by earlier
        // calls pass.
        if (p.play < plays_) {
            if (p.what == Pending::What::Follow) {
                stays = Hold(p, now);
            } else if (p.what == Pending::What::Wait) {
                stays = Wait(p, now);
            } else if (now >= p.at) {
                stays = false;
                switch (p.what) {
                    case Pending::What::Up:
                        Input::EndTouch(p.finger);
                        break;
                    case Pending::What::Move:
                        Input::MoveTouch(p.finger, p.point);
                        break;
                    case Pending::What::KeyUp:
                        Input::SetKey(p.key, false);
                        break;
                    // Both are handled above and are listed only to make the switch complete.
                    case Pending::What::Follow:
                    case Pending::What::Wait:
                        break;
                }
            }
        }
        if (stays) {
            if (kept != i) pending_[kept] = pending_[i];
            ++kept;
        }
    }
    pending_.resize(kept);
    // Moved on only after the loop, so that all open waits are judged by the same check time.
    if (now >= waitCheckAt_) waitCheckAt_ = now + kWaitCheckSeconds;
    if (!sorted_) {
        // Started events stay where they are, because pending entries refer to them by index. The
        // sort is stable, so events of equal time keep the order they were added in.
        std::stable_sort(events_.begin() + static_cast<long>(next_), events_.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
        sorted_ = true;
    }
    // A long frame can make several events due at once; they start in order within this one call.
    while (next_ < events_.size() && events_[next_].time <= now) {
        // Counted as played before it starts, so an exception from Start can't make the same event
        // run again.
        ++next_;
        Start(next_ - 1, now);
    }
    // Raised last, so everything queued during this call becomes ready for the next one.
    ++plays_;
}

}  // namespace engine
