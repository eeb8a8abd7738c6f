/*
 * Decodes little-endian values from a stream. The fixed-size readers collect their bytes through
 * Fill, which either delivers the full count or throws, and convert them with FromLittle. Strings
 * add a varint length in front, while ReadBytes goes to the stream directly because it may return
 * less than asked.
 */
#include "engine/storage/BinaryReader.h"

#include <bit>
#include <cstring>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {
// FromLittle knows only these two byte orders, so a mixed-endian target must not compile.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// Copying with memcpy avoids alignment and aliasing trouble. On a big-endian host the bytes are
// reversed first; for four bytes that swaps 0 with 3 and 1 with 2.
template <typename T>
T FromLittle(const uint8_t* bytes) {
    uint8_t tmp[sizeof(T)];
    std::memcpy(tmp, bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(tmp[i], tmp[sizeof(T) - 1 - i]);
    T value;
    std::memcpy(&value, tmp, sizeof(T));
    return value;
}
}  // namespace

void BinaryReader::Fill(uint8_t* into, int count) {
    int done = 0;
    // A stream may return fewer bytes than asked, so one short read is not yet the end; only a
    // result of zero or less is.
    while (done < count) {
        int n = stream_.Read(into, done, count - done);
        if (n <= 0) throw EndOfStreamException();
        done += n;
    }
}

uint8_t BinaryReader::ReadByte() {
    uint8_t b;
    Fill(&b, 1);
    return b;
}

bool BinaryReader::ReadBoolean() {
    return ReadByte() != 0;
}

int32_t BinaryReader::ReadInt32() {
    uint8_t b[4];
    Fill(b, 4);
    return FromLittle<int32_t>(b);
}

uint32_t BinaryReader::ReadUInt32() {
    uint8_t b[4];
    Fill(b, 4);
    return FromLittle<uint32_t>(b);
}

float BinaryReader::ReadSingle() {
    uint8_t b[4];
    Fill(b, 4);
    return FromLittle<float>(b);
}

double BinaryReader::ReadDouble() {
    uint8_t b[8];
    Fill(b, 8);
    return FromLittle<double>(b);
}

// Low seven bits come first and a set high bit means another byte follows: 0xC8 0x01 gives 72 + (1
// << 7) = 200.
int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t result = 0;
    // Shifts run 0, 7, 14, 21 and 28, so a fifth byte that still has its high bit set leads to the
    // throw.
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t b = ReadByte();
        result |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<int32_t>(result);
    }
    throw FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
    int32_t length = Read7BitEncodedInt();
    // A fifth byte with bit 3 set reaches the sign bit, so the varint can decode to a negative
    // number.
    if (length < 0)
        throw IOException("BinaryReader encountered an invalid string length of " + std::to_string(length) +
                          " characters.");
    // Grow as bytes arrive, so a damaged length cannot demand a huge allocation up front.
    std::string text;
    constexpr int kChunk = 64 * 1024;
    while (static_cast<int32_t>(text.size()) < length) {
        // A length of 100000 is read as 65536 and then 34464 bytes.
        int n = std::min<int32_t>(kChunk, length - static_cast<int32_t>(text.size()));
        size_t at = text.size();
        text.resize(at + static_cast<size_t>(n));
        Fill(reinterpret_cast<uint8_t*>(text.data() + at), n);
    }
    return text;
}

std::vector<uint8_t> BinaryReader::ReadBytes(int count) {
    std::vector<uint8_t> out;
    if (count < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    while (static_cast<int>(out.size()) < count) {
        size_t at = out.size();
        int want = std::min(count - static_cast<int>(at), 64 * 1024);
        out.resize(at + static_cast<size_t>(want));
        int n = stream_.Read(out.data(), static_cast<int>(at), want);
        // Shrinks to what really arrived, so the next read continues right after it. Asking for 5
        // bytes from a stream of 2 keeps 2, then gets nothing and stops.
        out.resize(at + static_cast<size_t>(std::max(n, 0)));
        if (n <= 0) break;
    }
    return out;
}

}  // namespace engine
