/*
 * Declares a writer of typed values over a borrowed stream, which must outlive it; text overloads
 * funnel into the string_view one.
 */
#pragma once
// Writes the layout BinaryReader reads (see there). Does not own the stream.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Stream.h"

namespace engine {

class BinaryWriter {
public:
    explicit BinaryWriter(Stream& stream) : stream_(stream) {}

    void Write(uint8_t value);
    void Write(bool value);
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(float value);
    void Write(double value);
    void Write(std::string_view utf8);
    // Without this overload a string literal would pick Write(bool), since pointer to bool is a
    // built-in conversion and string_view a user-defined one.
    void Write(const char* utf8) { Write(std::string_view(utf8)); }
    void Write(const std::string& utf8) { Write(std::string_view(utf8)); }
    void Write(const std::vector<uint8_t>& bytes);
    void Write7BitEncodedInt(int32_t value);
    void Flush() { stream_.Flush(); }

    Stream& BaseStream() { return stream_; }

private:
    void Put(const void* bytes, int count);
    Stream& stream_;
};

}  // namespace engine
