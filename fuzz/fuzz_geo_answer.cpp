// Feeds arbitrary text to the reader of the geo-IP answer. The reader must never throw: a bad
// answer is logged and gives no record, an odd code is logged and dropped. Anything escaping,
// a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Region/TavrinRegion.h"
#include "engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto answer = TavrinGeo::TavrinRegion::ReadAnswer(text);
    if (answer && answer->geoplugin_countryCode && answer->geoplugin_countryCode->size() != 2) std::abort();
    return 0;
}
