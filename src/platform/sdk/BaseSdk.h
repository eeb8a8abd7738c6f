#pragma once
// The channel adapter base. Only the cloud-archive operations are here so far; their defaults
// are the refusals of a channel without an archive of its own.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/CloudArchiveRecords.h"

namespace Ravlo {

class BaseSdk {
public:
    using Fail = std::function<void(const std::string&)>;
    virtual ~BaseSdk() = default;

    virtual void CloudArchive_Initialize(std::function<void()> success, Fail fail);
    virtual void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                      Fail fail);
    virtual void CloudArchive_GetData(const std::string& key,
                                      std::function<void(const CloudArchiveGetDateResult&)> success,
                                      Fail fail);
    virtual void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();
};

}  // namespace Ravlo
