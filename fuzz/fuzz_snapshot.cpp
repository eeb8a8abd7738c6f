// A server payload as it comes off either link: parsed as a snapshot and dispatched to the
// event hub. A payload is either refused whole (parse error, too many containers) or each of
// its containers reaches the hub; what was taken serialises and parses back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/codec/Protobuf.h"
#include "OnlineFuzzHubs.h"
#include "online/transport/SnapshotDispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static online_fuzz::Hubs hubs;
    static Tolvern::Online::SnapshotBuffer buffer;
    int handed;
    try {
        handed = Tolvern::Online::SnapshotDispatch::Dispatch(hubs.proto, buffer, {data, size}, "");
    } catch (const engine::InvalidProtocolBufferException&) {
        return 0;
    }
    auto snapshot = buffer.Parse({data, size});
    int count = snapshot.Messages().Count();
    if (handed > Tolvern::Online::SnapshotDispatch::kMaxContainers) std::abort();
    if (count <= Tolvern::Online::SnapshotDispatch::kMaxContainers && handed != count) std::abort();
    auto again = Tolvern::Online::ServerMessages::Snapshot::Parser(snapshot.ToByteArray());
    if (!again.Equals(snapshot)) std::abort();
    return 0;
}
