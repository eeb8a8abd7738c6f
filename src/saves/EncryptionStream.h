#pragma once
// The stream layers of the older save files: a repeating-key XOR over a wrapped stream. Every
// byte that passes is XORed with key[keyOffset mod keyLength] and keyOffset moves on by one;
// setting Position resets keyOffset to it, Seek does not. Three classes exist because each
// record names the one it was written with; they behave the same.
#include <cstdint>
#include <vector>

#include "engine/storage/Stream.h"

namespace Tolvern::Saves {

class XorCipherStream : public engine::Stream {
public:
    // The wrapped stream must outlive this one.
    XorCipherStream(engine::Stream& stream, std::vector<uint8_t> key)
        : _stream(stream),
          key(std::move(key)),
          keyOffset(0),
          keyLength(static_cast<int32_t>(this->key.size())) {}

    bool CanRead() const override { return _stream.CanRead(); }
    bool CanSeek() const override { return _stream.CanSeek(); }
    bool CanWrite() const override { return _stream.CanWrite(); }
    int64_t Length() const override { return _stream.Length(); }
    int64_t Position() const override { return _stream.Position(); }
    void SetPosition(int64_t position) override;
    void Flush() override { _stream.Flush(); }
    int64_t Seek(int64_t offset, engine::SeekOrigin origin) override { return _stream.Seek(offset, origin); }
    void SetLength(int64_t length) override { _stream.SetLength(length); }
    // Deciphers all `count` bytes at `offset`, as the files were written, and returns what the
    // wrapped stream read.
    int Read(uint8_t* buffer, int offset, int count) override;
    // Enciphers the caller's bytes in place, then writes them.
    void Write(uint8_t* buffer, int offset, int count) override;

    int32_t KeyOffset() const { return keyOffset; }

private:
    void Apply(uint8_t* buffer, int offset, int count);

    engine::Stream& _stream;
    std::vector<uint8_t> key;
    int32_t keyOffset;
    int32_t keyLength;
};

class EncryptionStream1 final : public XorCipherStream {
public:
    using XorCipherStream::XorCipherStream;
};
class EncryptionStream2 final : public XorCipherStream {
public:
    using XorCipherStream::XorCipherStream;
};
class EncryptionStream3 final : public XorCipherStream {
public:
    using XorCipherStream::XorCipherStream;
};

}  // namespace Tolvern::Saves
