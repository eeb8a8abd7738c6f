#pragma once
// The scrambling layer of the SDK's store files: the byte at file position p is the plain byte
// XOR key[p mod key length]. `keyOffset` follows the file position: setting Position and Seek
// both move it, so a store can be read from any position. Reading unscrambles the bytes the
// wrapped stream gave; writing scrambles the caller's buffer in place, then writes it.
#include <cstdint>
#include <vector>

#include "engine/storage/Stream.h"

namespace AT {

class EncryptionStream final : public engine::Stream {
public:
    // The wrapped stream must outlive this one. The key starts at the stream's current position.
    EncryptionStream(engine::Stream& stream, std::vector<uint8_t> key);

    bool CanRead() const override { return _stream.CanRead(); }
    bool CanSeek() const override { return _stream.CanSeek(); }
    bool CanWrite() const override { return _stream.CanWrite(); }
    int64_t Length() const override { return _stream.Length(); }
    int64_t Position() const override { return _stream.Position(); }
    void SetPosition(int64_t position) override;
    void Flush() override { _stream.Flush(); }
    int64_t Seek(int64_t offset, engine::SeekOrigin origin) override;
    void SetLength(int64_t length) override { _stream.SetLength(length); }
    int Read(uint8_t* buffer, int offset, int count) override;
    void Write(uint8_t* buffer, int offset, int count) override;

    int32_t KeyOffset() const { return keyOffset; }

private:
    void Apply(uint8_t* buffer, int offset, int count);

    engine::Stream& _stream;
    std::vector<uint8_t> key;
    int32_t keyOffset;
    int32_t keyLength;
};

}  // namespace AT
