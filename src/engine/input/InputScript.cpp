#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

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

bool Number(std::string_view w, double& out) {
    if (w.empty()) return false;
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
}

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

// One line into an event; the error text when it is bad.
std::optional<std::string> ParseLine(const std::vector<std::string_view>& w, InputEvent& e) {
    if (w.size() < 2) return "an event needs a time and a verb";
    if (!Number(w[0], e.time) || e.time < 0) return "bad time '" + std::string(w[0]) + "'";
    std::string_view verb = w[1];
    auto need = [&](size_t n) { return w.size() == n; };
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
        if (!need(6) || !point(3, e.point) || !Number(w[5], e.duration) || e.duration < 0)
            return "drag needs an element path, dx dy and a duration";
        e.kind = InputEvent::Kind::Drag;
        e.path = std::string(w[2]);
        return std::nullopt;
    }
    return "unknown verb '" + std::string(verb) + "'";
}

}  // namespace

std::optional<InputScriptError> InputScript::Parse(std::string_view text, int firstLine) {
    std::vector<InputEvent> parsed;
    int lineNo = firstLine;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto w = Words(line);
        if (!w.empty() && w[0].front() != '#') {
            InputEvent e;
            e.line = lineNo;
            if (auto err = ParseLine(w, e)) return InputScriptError{lineNo, *err};
            parsed.push_back(std::move(e));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lineNo;
    }
    events_.insert(events_.end(), parsed.begin(), parsed.end());
    sorted_ = false;
    return std::nullopt;
}

double InputScript::EndTime() const {
    double end = 0;
    for (const InputEvent& e : events_) end = std::max(end, e.time + e.duration);
    return end;
}

std::optional<Vector2> InputScript::CentreOf(const GameObject* element) {
    if (!element || !element->activeInHierarchy()) return std::nullopt;
    auto* rect = element->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    Canvas* root = canvas->rootCanvas();
    float scale = root ? root->scaleFactor() : 1.0f;
    Rect r = rect->rect();
    Vector2 local = rect->CanvasPosition() + Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return Vector2(Screen::width * 0.5f, Screen::height * 0.5f) + local * scale;
}

std::optional<Vector2> InputScript::Element(const InputEvent& e) {
    auto centre = CentreOf(GameObject::Find(e.path));
    if (!centre) {
        Debug::LogError("Input script line " + std::to_string(e.line) + ": element '" + e.path +
                        "' is missing or inactive");
        failed_ = true;
    }
    return centre;
}

void InputScript::Start(const InputEvent& e, double now) {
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
            pending_.push_back({now, plays_, Pending::What::Up, 0, e.point, KeyCode::Count});
            break;
        case K::Click:
            if (auto c = Element(e)) {
                Input::BeginTouch(0, *c);
                pending_.push_back({now, plays_, Pending::What::Up, 0, *c, KeyCode::Count});
            }
            break;
        case K::KeyPress:
            Input::SetKey(e.key, true);
            pending_.push_back({now, plays_, Pending::What::KeyUp, 0, {}, e.key});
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
                pending_.push_back({now, plays_, Pending::What::Move, 0, *c + e.point, KeyCode::Count});
                pending_.push_back({now + e.duration, plays_ + 1, Pending::What::Up, 0, {}, KeyCode::Count});
            }
            break;
    }
}

void InputScript::Play(double now) {
    if (!sorted_) {
        std::stable_sort(events_.begin() + static_cast<long>(next_), events_.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
        sorted_ = true;
    }
    // Follow-ups (the up of a tap, a drag's move) go in a later frame than their start.
    std::vector<Pending> keep;
    for (const Pending& p : pending_) {
        if (p.play >= plays_ || now < p.at) {
            keep.push_back(p);
            continue;
        }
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
        }
    }
    pending_ = std::move(keep);
    while (next_ < events_.size() && events_[next_].time <= now) Start(events_[next_++], now);
    ++plays_;
}

}  // namespace engine
