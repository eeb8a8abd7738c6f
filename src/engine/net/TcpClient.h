#pragma once
// A blocking TCP client stream: connect by host name, exact reads, writes.
//  - Connect tries the host's addresses in resolver order and throws SocketException with the
//    last error when none accepts.
//  - DataAvailable: bytes are waiting (read ahead or in the socket); never blocks.
//  - ReadExact blocks until all bytes are there, at most the read time-out between two
//    arrivals; a close by the peer, a reset or the time-out throw IOException.
//  - Write sends every byte before returning; an error throws IOException.
//  - Connected reflects the last operation: a peer that closed shows only once a read or a
//    write has failed.
// Reads are served from one read-ahead buffer, so a burst of small frames costs one system
// call. One thread at a time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TcpClient {
public:
    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void Connect(const std::string& host, int port);
    bool Connected() const { return connected_; }
    // The socket is open (neither closed nor never connected).
    bool IsOpen() const;

    bool DataAvailable();
    void ReadExact(std::uint8_t* out, std::size_t count);
    void Write(const std::uint8_t* data, std::size_t count);
    // Writes go out at once; kept for the stream shape.
    void Flush() {}
    // Shuts the socket down and closes it; a no-op when closed.
    void Close();
    // Closes with an immediate reset (no orderly close).
    void Abort();

    void SetReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }
    std::chrono::milliseconds ReadTimeout() const { return readTimeout_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uint8_t> ahead_;
    std::size_t aheadPos_ = 0;
    std::size_t aheadEnd_ = 0;
    bool connected_ = false;
    std::chrono::milliseconds readTimeout_{5000};
};

}  // namespace engine
