/*
 * Parses a snapshot into reusable arena memory and hands its containers to the hub in order.
 * Dispatch refuses an oversized snapshot as a whole, then wraps each container in a view for
 * HandleMessage. A parse failure leaves Dispatch as an exception, whereas a listener's error is
 * reported and the loop goes on.
 */
#include "online/transport/SnapshotDispatch.h"

#include <exception>
#include <string>

#include "engine/log/Debug.h"
#include "engine/tasks/TaskScheduler.h"

namespace Tolvern::Online {

SnapshotBuffer::SnapshotBuffer(std::size_t blockBytes) : block_(blockBytes) {
    google::protobuf::ArenaOptions options;
    // The arena allocates from this block first, so the block must outlive it and keep its
    // address.
    options.initial_block = block_.data();
    options.initial_block_size = block_.size();
    arena_ = std::make_unique<google::protobuf::Arena>(options);
}

ServerMessages::Snapshot SnapshotBuffer::Parse(std::span<const std::uint8_t> payload) {
    // Ends the life of the previous snapshot: its views must not be used after this.
    arena_->Reset();
    auto* pb = google::protobuf::Arena::CreateMessage<::ServerMessages::Snapshot>(arena_.get());
    engine::protobuf::Parse(*pb, payload.data(), payload.size());
    return ServerMessages::Snapshot(pb);
}

int SnapshotDispatch::Dispatch(ProtoEventHub* hub, SnapshotBuffer& buffer, std::span<const std::uint8_t> payload,
                               std::string_view logPrefix) {
    ServerMessages::Snapshot snapshot = buffer.Parse(payload);
    auto& containers = *snapshot.MutableProto().mutable_messages();
    if (containers.size() > kMaxContainers) {
        engine::Debug::LogError("Snapshot of " + std::to_string(containers.size()) + " messages dropped (at most " +
                                std::to_string(kMaxContainers) + ")");
        return 0;
    }
    int handed = 0;
    for (auto& pb : containers) {
        ServerMessages::ServerMessageContainer container(&pb);
        if (!logPrefix.empty()) engine::Debug::LogJoined({logPrefix, ServerMessages::CaseName(container.MessageCase())});
        if (!hub) continue;
        try {
            hub->HandleMessage(container);
            // A container with an unknown case counts too, because HandleMessage logs it and
            // returns normally.
            ++handed;
        } catch (...) {
            engine::TaskScheduler::ReportUnobserved(std::current_exception());
        }
    }
    return handed;
}

}  // namespace Tolvern::Online
