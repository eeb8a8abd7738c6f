// Feeds arbitrary text to the input script reader of the headless app. The reader must never
// throw: a script either parses whole or fails with the number of a line it has; on a failure
// nothing is kept. Anything escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    auto err = script.Parse(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (err) {
        if (err->line < 1 || err->line > lines || !script.events().empty()) std::abort();
    } else {
        for (const auto& e : script.events())
            if (e.line < 1 || e.line > lines || e.time < 0) std::abort();
    }
    return 0;
}
