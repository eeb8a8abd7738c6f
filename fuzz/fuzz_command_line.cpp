// The headless game's command line reader on arbitrary arguments (the input is cut into
// arguments at each NUL byte, as a shell hands them over). It never throws: the arguments are
// read, or the first bad one is named; what it reads is in range (a known mode, a finite time
// above zero, a seed an int holds), and every --input-line reads within the script's event cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/MatchRun.h"
#include "app/Options.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const auto parsed = Tolvern::App::ParseCommandLine(args);
    using Action = Tolvern::App::ParsedCommandLine::Action;
    if (parsed.action == Action::Error) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    if (parsed.action != Action::Run) return 0;
    const auto& o = parsed.options;
    if (!std::isfinite(o.seconds) || !(o.seconds > 0)) std::abort();
    if (!o.mode.empty() && !Tolvern::App::ModeByFlag(o.mode)) std::abort();
    engine::InputScript script;
    script.AddTarget("nearest-enemy", [] { return std::optional<engine::Vector2>(); });
    for (const std::string& line : o.inputLines) {
        if (script.Parse(line)) return 0;
        if (script.events().size() > engine::InputScript::kMaxEvents) std::abort();
    }
    return 0;
}
