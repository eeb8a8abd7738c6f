/*
 * Turns numbers, text and byte blocks into little-endian bytes on a stream, whatever the machine's
 * byte order. The multi-byte number writers fill a small local array through ToLittle, and every
 * overload ends in Put, which hands the stream a private copy.
 */
#include "engine/storage/BinaryWriter.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

template <typename T>
void ToLittle(T value, uint8_t* out) {
    std::memcpy(out, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(out[i], out[sizeof(T) - 1 - i]);
}
}  // namespace

void BinaryWriter::Put(const void* bytes, int count) {
    // Copy first: the stream may transform the buffer in place.
    std::vector<uint8_t> tmp(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + count);
    stream_.Write(tmp.data(), 0, count);
}

void BinaryWriter::Write(uint8_t value) {
    Put(&value, 1);
}
void BinaryWriter::Write(bool value) {
    Write(static_cast<uint8_t>(value ? 1 : 0));
}

void BinaryWriter::Write(int32_t value) {
    uint8_t b[4];
    ToLittle(value, b);
    Put(b, 4);
}

void BinaryWriter::Write(uint32_t value) {
    uint8_t b[4];
    ToLittle(value, b);
    Put(b, 4);
}

void BinaryWriter::Write(float value) {
    uint8_t b[4];
    ToLittle(value, b);
    Put(b, 4);
}

void BinaryWriter::Write(double value) {
    uint8_t b[8];
    ToLittle(value, b);
    Put(b, 8);
}

// Emits seven bits per byte, lowest first, with the high bit set while more follow. 300 gives AC
// 02. Going through uint32_t makes a negative value end too, after five bytes.
void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    while (v >= 0x80) {
        Write(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    Write(static_cast<uint8_t>(v));
}

// The prefix counts bytes, not characters; empty text is a single 0 byte.
void BinaryWriter::Write(std::string_view utf8) {
    Write7BitEncodedInt(static_cast<int32_t>(utf8.size()));
    if (!utf8.empty()) Put(utf8.data(), static_cast<int>(utf8.size()));
}

// No length is written, so a reader must know the count.
void BinaryWriter::Write(const std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) Put(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace engine
