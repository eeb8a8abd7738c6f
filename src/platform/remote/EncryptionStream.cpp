#include "platform/remote/EncryptionStream.h"

namespace AT {

EncryptionStream::EncryptionStream(engine::Stream& stream, std::vector<uint8_t> key)
    : _stream(stream),
      key(std::move(key)),
      keyOffset(static_cast<int32_t>(stream.CanSeek() ? stream.Position() : 0)),
      keyLength(static_cast<int32_t>(this->key.size())) {}

void EncryptionStream::SetPosition(int64_t position) {
    _stream.SetPosition(position);
    keyOffset = static_cast<int32_t>(position);
}

int64_t EncryptionStream::Seek(int64_t offset, engine::SeekOrigin origin) {
    const int64_t at = _stream.Seek(offset, origin);
    keyOffset = static_cast<int32_t>(at);
    return at;
}

void EncryptionStream::Apply(uint8_t* buffer, int offset, int count) {
    if (keyLength <= 0) return;
    for (int i = 0; i < count; ++i) {
        const uint32_t at = static_cast<uint32_t>(keyOffset) % static_cast<uint32_t>(keyLength);
        buffer[offset + i] ^= key[at];
        keyOffset = static_cast<int32_t>(static_cast<uint32_t>(keyOffset) + 1u);
    }
}

int EncryptionStream::Read(uint8_t* buffer, int offset, int count) {
    const int n = _stream.Read(buffer, offset, count);
    if (n > 0) Apply(buffer, offset, n);
    return n;
}

void EncryptionStream::Write(uint8_t* buffer, int offset, int count) {
    Apply(buffer, offset, count);
    _stream.Write(buffer, offset, count);
}

}  // namespace AT
