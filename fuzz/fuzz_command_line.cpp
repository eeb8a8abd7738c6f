// The headless game's command line reader on arbitrary arguments (the input is cut into
// arguments at each NUL byte, as a shell hands them over). It never throws: the arguments are
// read, or the first bad one is named; what it reads is in range (a mode of the table, a
// non-negative time, an --input-line script within the reader's event cap).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    engine::InputScript script;
    script.AddTarget("nearest-enemy", [] { return std::optional<engine::Vector2>(); });
    Tolvern::App::CommandLine options;
    auto err = Tolvern::App::ParseCommandLine(args, script, options);
    if (err) {
        if (err->message.empty()) std::abort();
        return 0;
    }
    if (!(options.seconds >= 0)) std::abort();
    if (options.mode) {
        bool known = false;
        for (const auto& m : Tolvern::App::kModes) known = known || &m == options.mode;
        if (!known) std::abort();
    }
    if (script.events().size() > engine::InputScript::kMaxEvents) std::abort();
    return 0;
}
