#pragma once
// One server payload into the event hub: parse it as a Snapshot, check it, and hand its
// containers to the hub in order. Used by every transport that receives snapshots.
//  - A payload that is no Snapshot dispatches nothing and throws InvalidProtocolBufferException.
//  - A snapshot of more than kMaxContainers containers is outside input no server sends: it is
//    dropped whole, with an error line, before anything is dispatched.
//  - A listener that throws ends only its own container: the error goes to the unobserved-error
//    log and the snapshot's other containers still go out.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <google/protobuf/arena.h>

#include "online/messages/ServerMessages.h"
#include "online/transport/ProtoEventHub.h"

namespace Tolvern::Online {

// Where a transport parses its snapshots: an arena over one block kept between payloads, so a
// warm parse of a match-sized snapshot allocates nothing. The snapshot of the last Parse is
// valid until the next one.
class SnapshotBuffer {
public:
    explicit SnapshotBuffer(std::size_t blockBytes = 64 * 1024);
    // Throws InvalidProtocolBufferException for bytes that are no Snapshot.
    ServerMessages::Snapshot Parse(std::span<const std::uint8_t> payload);

private:
    std::vector<char> block_;
    std::unique_ptr<google::protobuf::Arena> arena_;
};

class SnapshotDispatch {
public:
    static constexpr int kMaxContainers = 256;

    // Each container is preceded by the log line `logPrefix` + case name when a prefix is
    // given. Returns the number of containers handed to the hub.
    static int Dispatch(ProtoEventHub* hub, SnapshotBuffer& buffer, std::span<const std::uint8_t> payload,
                        std::string_view logPrefix);
};

}  // namespace Tolvern::Online
