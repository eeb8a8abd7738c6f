#pragma once
// The result records every cloud-archive implementation answers with. Field names are part
// of the interface (the preferences mirror reads them as written).
#include <cstdint>
#include <string>
#include <vector>

namespace Ravlo {

class ArchiveKeyInfo {
public:
    ArchiveKeyInfo() = default;
    ArchiveKeyInfo(std::string key, int64_t version) : key(std::move(key)), version(version) {}
    std::string key;
    int64_t version = 0;
};

struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;  // empty for an empty archive, never absent
};

// ("Date" is the established name of this record.)
struct CloudArchiveGetDateResult {
    std::string Key;
    int64_t Version = 0;
    std::string Content;
};

}  // namespace Ravlo
