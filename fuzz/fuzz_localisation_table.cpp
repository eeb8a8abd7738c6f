// Feeds arbitrary text to the localisation table's CSV reader. The reader must never throw:
// a bad row is logged and skipped. Every stored row has a key and an English text, every
// lookup answers something that is not empty, and reading the same text twice gives the same
// table. Anything escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"
#include "ui/localisation/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Tolvern::LocalizationTable table;
    const int stored = table.ReadExcele(text);
    if (stored < 0 || static_cast<std::size_t>(stored) != table.Count()) std::abort();
    Tolvern::LocalizationTable again;
    if (again.ReadExcele(text) != stored) std::abort();
    // Look up the first field of every line, as a caller would.
    std::vector<std::string> fields;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        Tolvern::SplitCsvLine(text.substr(pos, end - pos), fields);
        pos = end + 1;
        if (fields.empty() || fields[0].empty() || fields[0].find(' ') != std::string::npos) continue;
        for (Tolvern::Locale l : {Tolvern::Locale::en, Tolvern::Locale::ja, Tolvern::Locale::ko}) {
            const std::string& got = table.GetText(fields[0], l);
            if (got.empty() || got != again.GetText(fields[0], l)) std::abort();
        }
    }
    return 0;
}
