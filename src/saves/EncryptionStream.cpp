#include "saves/EncryptionStream.h"

namespace Tolvern::Saves {

void XorCipherStream::SetPosition(int64_t position) {
    _stream.SetPosition(position);
    keyOffset = static_cast<int32_t>(position);
}

void XorCipherStream::Apply(uint8_t* buffer, int offset, int count) {
    if (keyLength <= 0) return;
    for (int i = 0; i < count; ++i) {
        // The offset wraps like the int32 it is; the index stays inside the key either way.
        uint32_t at = static_cast<uint32_t>(keyOffset) % static_cast<uint32_t>(keyLength);
        buffer[offset + i] ^= key[at];
        keyOffset = static_cast<int32_t>(static_cast<uint32_t>(keyOffset) + 1u);
    }
}

int XorCipherStream::Read(uint8_t* buffer, int offset, int count) {
    int n = _stream.Read(buffer, offset, count);
    Apply(buffer, offset, count);
    return n;
}

void XorCipherStream::Write(uint8_t* buffer, int offset, int count) {
    Apply(buffer, offset, count);
    _stream.Write(buffer, offset, count);
}

}  // namespace Tolvern::Saves
