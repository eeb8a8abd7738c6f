// Feeds arbitrary text to the input script reader of the headless app. The reader must never
// throw: a script either parses whole or fails with the number of a line it has; on a failure
// nothing is kept; repeat blocks never expand past the reader's event cap; a typed text holds
// no control character but tabs and line breaks, and its path no quote; the end time is
// infinite exactly while a wait is pending, else that of the last event and its hold. Anything escaping, a
// crash or a sanitizer report is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    script.AddTarget("nearest-enemy", [] { return std::optional<engine::Vector2>(); });
    auto err = script.Parse(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (err) {
        if (err->line < 1 || err->line > lines || !script.events().empty()) std::abort();
    } else {
        if (script.events().size() > engine::InputScript::kMaxEvents) std::abort();
        for (const auto& e : script.events()) {
            if (e.line < 1 || e.line > lines || e.time < 0 || !std::isfinite(e.time + e.duration)) std::abort();
            if (e.kind == engine::InputEvent::Kind::Type) {
                if (e.path.empty() || e.path.find('"') != std::string::npos) std::abort();
                for (unsigned char c : e.text)
                    if (c < 0x20 && c != '\t' && c != '\n') std::abort();
            }
        }
        // The end is infinite exactly while a wait has not seen its element (before play:
        // whenever the script has a wait); otherwise it is the last event's time plus its hold.
        bool waits = false;
        double end = 0;
        for (const auto& e : script.events()) {
            if (e.kind == engine::InputEvent::Kind::Wait) waits = true;
            else end = std::fmax(end, e.time + e.duration);
        }
        for (const auto& e : script.events())
            if (e.kind == engine::InputEvent::Kind::Wait) end = std::fmax(end, e.time);
        if (waits ? !std::isinf(script.EndTime()) : script.EndTime() != end) std::abort();
    }
    return 0;
}
