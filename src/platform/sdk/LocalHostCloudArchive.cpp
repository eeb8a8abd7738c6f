/*
 * Keeps an ordered list of versioned text items and converts it to and from one JSON object. Put
 * and Find scan the list for an exact key, so Put never adds a second item under the same key.
 * ToJson and FromJson both use ordered_json, which preserves the list order across a save and a
 * load. Loading is all or nothing: one bad item leaves the archive empty.
 */
#include "platform/sdk/LocalHostCloudArchive.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Ravlo {

namespace {
// The item's version: absent or null reads 0; anything but an integral number in range refuses
// the stored text.
int64_t VersionOf(const nlohmann::ordered_json& item) {
    auto it = item.find("Version");
    if (it == item.end() || it->is_null()) return 0;
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return static_cast<int64_t>(it->get<uint64_t>());
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
    // A whole number written as a float passes: 3.0 gives 3, but 3.5 is refused. The upper bound
    // is strict because 2^63 does not fit int64_t, and casting it would be undefined.
    if (it->is_number_float()) {
        double d = it->get<double>();
        if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
    }
    throw std::runtime_error("Version is not an integer");
}
}  // namespace

// The pointer refers into the list, so a later Put, Clear or FromJson can leave it dangling.
const LocalHostCloudArchive::DataItem* LocalHostCloudArchive::Find(const std::string& key) const {
    auto it = std::find_if(data_.begin(), data_.end(), [&](const DataItem& d) { return d.Key == key; });
    return it == data_.end() ? nullptr : &*it;
}

void LocalHostCloudArchive::Put(DataItem item) {
    for (auto& d : data_)
        if (d.Key == item.Key) {
            d = std::move(item);
            return;
        }
    data_.push_back(std::move(item));
}

std::string LocalHostCloudArchive::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& d : data_) {
        nlohmann::ordered_json item;
        item["Key"] = d.Key;
        item["Version"] = d.Version;
        item["Content"] = d.Content;
        doc[d.Key] = std::move(item);
    }
    // Bytes that are not valid UTF-8 become U+FFFD instead of making dump throw.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalHostCloudArchive::FromJson(const std::string& content) {
    data_.clear();
    if (std::all_of(content.begin(), content.end(), [](unsigned char c) { return std::isspace(c); })) return;
    try {
        auto doc = nlohmann::ordered_json::parse(content);
        if (!doc.is_object()) return;
        // Items gather in a local list first, so an early return or a throw halfway through leaves
        // no partial archive.
        std::vector<DataItem> parsed;
        for (auto& [name, item] : doc.items()) {
            if (!item.is_object()) return;
            int64_t version = VersionOf(item);
            // Missing Content reads as empty text, while Content of another type throws. The outer
            // name becomes the key; the inner "Key" is not read.
            std::string text = item.value("Content", std::string());
            parsed.emplace_back(name, version, std::move(text));
        }
        data_ = std::move(parsed);
    } catch (const std::exception&) {
        data_.clear();
    }
}

}  // namespace Ravlo
