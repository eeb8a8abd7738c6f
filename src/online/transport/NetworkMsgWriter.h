#pragma once
// Queues outgoing messages and writes them as length-prefixed frames, all queued frames in
// one write per flush.
//  - A message over 32767 bytes has no frame: it is refused with NetworkMessageWriteException
//    (after the rest of the queue went out), so the stream stays in step.
//  - A failed write keeps every message of the batch queued for the next flush and throws
//    NetworkMessageWriteException once; the stream then counts as not writable.
//  - Messages are serialised at flush; the queue holds copies taken when they were queued.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <google/protobuf/message.h>

#include "engine/net/TcpClient.h"
#include "online/messages/Message.h"

namespace Tolvern::Online {

class NetworkMsgWriter {
public:
    static constexpr std::size_t kMaxFrame = 32767;

    explicit NetworkMsgWriter(engine::TcpClient* stream) : stream(stream) {}

    template <class T>
    void QueneMessage(const T& message) {
        QueneProto(message.Proto());
    }
    void QueneProto(const google::protobuf::Message& message);

    // Writes the queue (see the header comment). When the stream is not writable, prints
    // "can't write server msg" on the standard output and keeps the queue.
    void SendMessages();
    // One frame now, bypassing the queue; failures print "Failt to write server msg".
    void ForceWrite(const Messages::IMessage& message);

    std::size_t QueuedCount() const { return messages.size(); }
    bool CanWrite() const { return stream && stream->IsOpen() && stream->Connected(); }

private:
    // Appends the frame of `message` to `out`; false when it has no frame (too big).
    static bool AppendFrame(const google::protobuf::Message& message, std::string& out);

    engine::TcpClient* stream;
    std::deque<std::unique_ptr<google::protobuf::Message>> messages;
    // Kept between flushes so a warm writer does not allocate for its batch.
    std::string batch_;
};

}  // namespace Tolvern::Online
