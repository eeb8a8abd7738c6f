/*
 * Turns protobuf messages into frames, a two-byte length followed by the body, and writes them to
 * the socket. SendMessages frames the whole queue into one buffer, writes it once and clears the
 * queue only after the flush. ForceWrite builds its frame in a local buffer, so that frame
 * overtakes whatever is still queued.
 */
#include "online/transport/NetworkMsgWriter.h"

#include "engine/codec/Protobuf.h"
#include "engine/log/Debug.h"
#include "online/transport/NetworkExceptions.h"

namespace Tolvern::Online {

void NetworkMsgWriter::QueneProto(const google::protobuf::Message& message) {
    // New() gives an empty message of the same concrete type, so copying through the base class
    // keeps the fields.
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    messages.push_back(std::move(copy));
}

bool NetworkMsgWriter::AppendFrame(const google::protobuf::Message& message, std::string& out) {
    std::size_t size = message.ByteSizeLong();
    if (size > kMaxFrame) return false;
    // High byte first: a size of 300 goes out as 1 and 44, since 1 * 256 + 44 = 300.
    out.push_back(static_cast<char>((size >> 8) & 0xFF));
    out.push_back(static_cast<char>(size & 0xFF));
    std::size_t at = out.size();
    out.resize(at + size);
    // Relies on the sizes cached by ByteSizeLong above, so the message must not change in between.
    message.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(out.data() + at));
    return true;
}

void NetworkMsgWriter::SendMessages() {
    if (!CanWrite()) {
        engine::Console::WriteLine("can't write server msg");
        return;
    }
    if (messages.empty()) return;
    batch_.clear();
    std::string refused;  // JSON of the first message too big for a frame
    std::size_t refusedCount = 0;
    for (auto it = messages.begin(); it != messages.end();) {
        if (AppendFrame(**it, batch_)) {
            ++it;
            continue;
        }
        if (refusedCount++ == 0) refused = engine::protobuf::ToJson(**it);
        it = messages.erase(it);
    }
    if (!batch_.empty()) {
        try {
            stream->Write(reinterpret_cast<const std::uint8_t*>(batch_.data()), batch_.size());
        } catch (const std::exception& e) {
            // front() exists here: a non-empty batch means that at least one framed message stayed
            // in the queue.
            throw NetworkMessageWriteException(engine::protobuf::ToJson(*messages.front()), e.what(),
                                               std::current_exception());
        }
        stream->Flush();
        messages.clear();
    }
    if (refusedCount > 0)
        throw NetworkMessageWriteException(
            refused, std::to_string(refusedCount) + " message(s) over 32767 bytes refused; a frame cannot carry them");
}

void NetworkMsgWriter::ForceWrite(const Messages::IMessage& message) {
    if (!CanWrite()) {
        engine::Console::WriteLine("can't write server msg");
        return;
    }
    try {
        std::string frame;
        if (!AppendFrame(message.Proto(), frame)) throw std::length_error("message over 32767 bytes");
        stream->Write(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size());
        stream->Flush();
    } catch (...) {
        engine::Console::WriteLine("Failt to write server msg");
    }
}

}  // namespace Tolvern::Online
