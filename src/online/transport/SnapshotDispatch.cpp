#include "online/transport/SnapshotDispatch.h"

#include <exception>
#include <string>

#include "engine/log/Debug.h"
#include "engine/tasks/TaskScheduler.h"

namespace Tolvern::Online {

int SnapshotDispatch::Dispatch(ProtoEventHub* hub, ServerMessages::Snapshot& snapshot,
                               std::span<const std::uint8_t> payload, std::string_view logPrefix) {
    snapshot.ParseFrom(payload);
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
            ++handed;
        } catch (...) {
            engine::TaskScheduler::ReportUnobserved(std::current_exception());
        }
    }
    return handed;
}

}  // namespace Tolvern::Online
