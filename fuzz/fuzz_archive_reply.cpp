// The archive readers fed with outside text: the server's fetch reply (with the archive it
// carries as a JSON string), the archive document itself, and the on-device archive's stored
// form. None may crash or throw out of a reader that promises not to; whatever one reads must
// write a text that reads back to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/sdk/LocalHostCloudArchive.h"
#include "platform/sdk/RSDKCloudArchive.h"

using Ravlo::LocalHostCloudArchive;
using Ravlo::RSDKCloudArchive;

namespace {

void RoundTrips(const RSDKCloudArchive::CloudArchiveData& data) {
    const std::string written = RSDKCloudArchive::ToJson(data);
    if (RSDKCloudArchive::ToJson(RSDKCloudArchive::FromJson(written)) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    RSDKCloudArchive::FetchReply reply = RSDKCloudArchive::ReadFetchReply(text);
    if (reply.kind == RSDKCloudArchive::FetchReply::Kind::Archive) RoundTrips(reply.archive);

    try {
        RoundTrips(RSDKCloudArchive::FromJson(text));
    } catch (const std::exception&) {
        // Refusing a text is fine; the caller starts a new archive.
    }

    LocalHostCloudArchive local;
    local.FromJson(text);
    const std::string stored = local.ToJson();
    LocalHostCloudArchive back;
    back.FromJson(stored);
    if (back.ToJson() != stored) std::abort();
    return 0;
}
