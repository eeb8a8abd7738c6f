#pragma once
// Little-endian binary values over a stream, in the runtime's layout: bool as one byte
// (non-zero reads true), int32/uint32/float/double little-endian, strings as the UTF-8 byte
// length in a 7-bit varint followed by the bytes. A read past the end throws
// EndOfStreamException. The reader does not own the stream.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Stream.h"

namespace engine {

class BinaryReader {
public:
    explicit BinaryReader(Stream& stream) : stream_(stream) {}

    uint8_t ReadByte();
    bool ReadBoolean();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadSingle();
    double ReadDouble();
    std::string ReadString();
    // Up to `count` bytes; fewer only at the end of the stream.
    std::vector<uint8_t> ReadBytes(int count);
    // The varint of a string length; FormatException past five bytes.
    int32_t Read7BitEncodedInt();

    Stream& BaseStream() { return stream_; }

private:
    void Fill(uint8_t* into, int count);
    Stream& stream_;
};

}  // namespace engine
