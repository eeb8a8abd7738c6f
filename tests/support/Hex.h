/*
 * Converts between hex text and byte strings, and views a byte string as a span without copying.
 */
#pragma once
// Hex text <-> bytes for wire tests: "0A 04 0A 02" (spaces optional).
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace engine::testing {

inline std::string FromHex(const std::string& hex) {
    std::string out;
    int hi = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        // The first digit waits here for its partner; skipped characters don't clear it, and an
        // unpaired last digit is dropped, so "0A 4" gives one byte.
        if (hi < 0) hi = v;
        else {
            out.push_back(static_cast<char>((hi << 4) | v));
            hi = -1;
        }
    }
    return out;
}

inline std::string ToHex(const std::string& bytes) {
    std::string out;
    // Room for a space, two digits and the terminator.
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

// Points into `s`, which must outlive the span unchanged.
inline std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace engine::testing
