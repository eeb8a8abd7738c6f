#pragma once
// Reads length-prefixed frames: a 2-byte big-endian length, then one serialised message.
// The length is a signed 16-bit number, so a frame carries at most 32767 bytes; a length
// with its top bit set cannot come from a sound writer, and the reader closes the stream as
// broken rather than decode what follows.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/TcpClient.h"
#include "online/transport/NetworkExceptions.h"

namespace Tolvern::Online {

class NetworkMsgReader {
public:
    static constexpr int kMaxFrame = 32767;

    explicit NetworkMsgReader(engine::TcpClient* stream) : stream(stream) { body_.reserve(kMaxFrame); }

    bool DataAvailable() const { return stream->IsOpen() && stream->DataAvailable(); }

    // One message. A failure reading the length passes unwrapped (IOException); a length over
    // 32767, a failure reading the body or parsing it throws NetworkMessageReadException. The
    // first two leave the stream out of step, so they also close it.
    template <class M, class Parse>
    M ReadMsg(Parse&& parser) {
        stream->ReadExact(sizeBuffer.data(), sizeBuffer.size());
        auto length = static_cast<std::int16_t>((sizeBuffer[0] << 8) | sizeBuffer[1]);
        if (length < 0) {
            stream->Close();
            throw NetworkMessageReadException("Frame length " +
                                              std::to_string((sizeBuffer[0] << 8) | sizeBuffer[1]) +
                                              " is over 32767 bytes; the link is broken and closed.");
        }
        if (length == 0) return M();
        body_.resize(static_cast<std::size_t>(length));
        try {
            stream->ReadExact(body_.data(), body_.size());
        } catch (const std::exception& e) {
            stream->Close();
            throw NetworkMessageReadException(e.what(), std::current_exception());
        }
        try {
            return parser(std::span<const std::uint8_t>(body_.data(), body_.size()));
        } catch (const std::exception& e) {
            throw NetworkMessageReadException(e.what(), std::current_exception());
        }
    }

    // Reading needs no flush; kept for the stream shape.
    void Flush() { stream->Flush(); }

private:
    engine::TcpClient* stream;
    std::array<std::uint8_t, 2> sizeBuffer{};
    std::vector<std::uint8_t> body_;
};

}  // namespace Tolvern::Online
