#pragma once
// Progress reports of the asset-pack delivery service as the channel adapters hand them on:
// text of the form {packName=..., totalBytesToDownload=..., bytesDownloaded=...,
// transferProgressPercentage=...}. The numbers stay text.
#include <functional>
#include <string>
#include <string_view>

namespace Ravlo {

// The states of an asset pack as the adapters report them: 0 to 9 are the delivery service's,
// the negative ones the program's own (no delivery plug-in in the build; no such pack).
struct AssetDeliveryStatusCode {
    static constexpr const char* UNKNOWN = "0";
    static constexpr const char* PENDING = "1";
    static constexpr const char* DOWNLOADING = "2";
    static constexpr const char* TRANSFERRING = "3";
    static constexpr const char* COMPLETED = "4";
    static constexpr const char* FAILED = "5";
    static constexpr const char* CANCELED = "6";
    static constexpr const char* WAITING_FOR_WIFI = "7";
    static constexpr const char* NOT_INSTALLED = "8";
    static constexpr const char* REQUIRES_USER_CONFIRMATION = "9";
    static constexpr const char* PAD_PLUGIN_NOT_INSERTED = "-200";
    static constexpr const char* PAD_RESOURCE_NOT_FOUND = "-100";
};

class AssetDeliveryData {
public:
    std::string totalBytesToDownload;
    std::string bytesDownloaded;
    std::string transferProgressPercentage;
    std::string packName;  // the game's names, ";"-separated when the report names several
    std::string rawData;   // the text the report was parsed from

    // Malformed pieces (no "=", or "=" first) are skipped; a key given twice keeps the later
    // value; other keys are ignored.
    static AssetDeliveryData Parse(std::string_view data);
    // One callback per pack the report names (once with the record itself when it names one
    // pack or none). Nothing without a callback.
    static void ParseEach(std::string_view data, const std::function<void(const AssetDeliveryData&)>& callback);

    // "pad_"-prefixed service names to the game's: trimmed, every leading "pad_" stripped.
    static std::string ToGamePackName(std::string_view internalPackName);
    // The same for each ";"-separated name; empty names are dropped.
    static std::string NormalizePackNameValue(std::string_view value);
};

}  // namespace Ravlo
