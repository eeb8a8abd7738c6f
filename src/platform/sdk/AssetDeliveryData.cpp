/*
 * Parses progress reports of asset packs. Parse cuts a report at commas and each piece at its
 * first "=", sending pack names through NormalizePackNameValue, which cleans them one by one with
 * ToGamePackName. ParseEach builds on Parse and hands out one record per name. The cutting works
 * on views into the input, while the records own their strings and may outlive it.
 */
#include "platform/sdk/AssetDeliveryData.h"

namespace Ravlo {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Calls fn for every piece of `s` between separators, empty pieces included.
template <class F>
void ForEachPiece(std::string_view s, char separator, F&& fn) {
    // "a;;b" gives "a", "" and "b", and an empty text gives one empty piece, so callers must skip
    // the empty ones themselves.
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        fn(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

}  // namespace

std::string AssetDeliveryData::ToGamePackName(std::string_view name) {
    if (name.empty()) return std::string(name);
    // Blanks go first, since a leading one would hide the prefix: "  pad_x  " becomes "x".
    name = Trim(name);
    while (name.substr(0, 4) == "pad_") name.remove_prefix(4);
    return std::string(name);
}

std::string AssetDeliveryData::NormalizePackNameValue(std::string_view value) {
    if (value.empty()) return {};
    if (value.find(';') == std::string_view::npos) return ToGamePackName(value);
    std::string joined;
    ForEachPiece(value, ';', [&](std::string_view piece) {
        std::string name = ToGamePackName(Trim(piece));
        if (name.empty()) return;
        // Added only between names that were kept, so the result never starts or ends with a
        // separator.
        if (!joined.empty()) joined += ';';
        joined += name;
    });
    return joined;
}

AssetDeliveryData AssetDeliveryData::Parse(std::string_view data) {
    AssetDeliveryData record;
    record.rawData = std::string(data);
    if (data.empty()) return record;
    std::string_view text = Trim(data);
    // Each brace is optional and removed separately.
    if (!text.empty() && text.front() == '{') text.remove_prefix(1);
    if (!text.empty() && text.back() == '}') text.remove_suffix(1);
    ForEachPiece(text, ',', [&](std::string_view piece) {
        piece = Trim(piece);
        const size_t eq = piece.find('=');
        // The piece is already trimmed, so "=" at 0 means there is no key.
        if (eq == std::string_view::npos || eq == 0) return;
        const std::string_view key = Trim(piece.substr(0, eq));
        const std::string_view value = Trim(piece.substr(eq + 1));
        if (key == "packName") record.packName = NormalizePackNameValue(value);
        else if (key == "totalBytesToDownload") record.totalBytesToDownload = std::string(value);
        else if (key == "bytesDownloaded") record.bytesDownloaded = std::string(value);
        else if (key == "transferProgressPercentage") record.transferProgressPercentage = std::string(value);
    });
    return record;
}

void AssetDeliveryData::ParseEach(std::string_view data,
                                  const std::function<void(const AssetDeliveryData&)>& callback) {
    if (!callback) return;
    const AssetDeliveryData parsed = Parse(data);
    // Also taken when no name is left, so such a report still reaches the callback.
    if (parsed.packName.find(';') == std::string::npos) {
        callback(parsed);
        return;
    }
    ForEachPiece(parsed.packName, ';', [&](std::string_view piece) {
        piece = Trim(piece);
        if (piece.empty()) return;
        AssetDeliveryData one;
        one.packName = std::string(piece);
        // The figures are copied whole to every pack, not divided among them.
        one.totalBytesToDownload = parsed.totalBytesToDownload;
        one.bytesDownloaded = parsed.bytesDownloaded;
        one.transferProgressPercentage = parsed.transferProgressPercentage;
        one.rawData = parsed.rawData;
        callback(one);
    });
}

}  // namespace Ravlo
