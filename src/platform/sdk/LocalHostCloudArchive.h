#pragma once
// One cloud archive held on the device: items by key, kept in first-insertion order (an
// item's key keeps its place when it is replaced).
#include <cstdint>
#include <string>
#include <vector>

namespace Ravlo {

class LocalHostCloudArchive {
public:
    struct DataItem {
        DataItem(std::string key, int64_t version, std::string content)
            : Key(std::move(key)), Version(version), Content(std::move(content)) {}
        std::string Key;
        int64_t Version;
        std::string Content;
    };

    // The items in order.
    const std::vector<DataItem>& Data() const { return data_; }
    const DataItem* Find(const std::string& key) const;
    void Put(DataItem item);
    void Clear() { data_.clear(); }

    // {"<key>":{"Key":..,"Version":..,"Content":..},...}
    std::string ToJson() const;
    // Empty, blank or unreadable text gives an empty archive, silently.
    void FromJson(const std::string& content);

private:
    std::vector<DataItem> data_;
};

}  // namespace Ravlo
