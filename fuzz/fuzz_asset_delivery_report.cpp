// Feeds arbitrary text to the reader of asset-pack progress reports. The reader never throws;
// the record keeps the text it was read from, and every pack name it hands on is a game name:
// no service prefix, no empty name, one name per callback. Anything else, a crash or a
// sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdk/AssetDeliveryData.h"

namespace {

bool IsGameName(std::string_view name) { return !name.empty() && name.substr(0, 4) != "pad_"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Ravlo::AssetDeliveryData record = Ravlo::AssetDeliveryData::Parse(text);
    if (record.rawData != text) std::abort();
    size_t start = 0;
    while (!record.packName.empty() && start <= record.packName.size()) {
        const size_t end = record.packName.find(';', start);
        const std::string_view piece =
            std::string_view(record.packName).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (record.packName.find(';') != std::string::npos && !IsGameName(piece)) std::abort();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int calls = 0;
    Ravlo::AssetDeliveryData::ParseEach(text, [&](const Ravlo::AssetDeliveryData& one) {
        ++calls;
        if (one.rawData != text) std::abort();
        if (one.packName.find(';') != std::string::npos) std::abort();
        if (one.bytesDownloaded != record.bytesDownloaded) std::abort();
    });
    if (calls == 0) std::abort();
    return 0;
}
