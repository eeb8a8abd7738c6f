/*
 * Creates random version 4 identifiers and converts them to and from the 36-character dashed form.
 * Bytes are kept in text order, so printing and parsing both walk the array from front to back.
 */
#include "engine/math/Guid.h"

#include <mutex>
#include <random>

namespace engine {

Guid Guid::NewGuid() {
    static std::mutex mutex;
    // Seeded once and shared by all threads; each draw changes its state, hence the lock.
    static std::mt19937_64 engine{std::random_device{}()};
    Guid g;
    {
        std::lock_guard<std::mutex> lock(mutex);
        uint64_t hi = engine(), lo = engine();
        for (int i = 0; i < 8; ++i) {
            g.bytes[i] = static_cast<uint8_t>(hi >> (56 - 8 * i));
            g.bytes[8 + i] = static_cast<uint8_t>(lo >> (56 - 8 * i));
        }
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);  // version 4
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
}

std::string Guid::ToString() const {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    return out;
}

std::optional<Guid> Guid::TryParse(const std::string& text) {
    // 32 digits and 4 dashes. The exact length keeps every text[pos + 1] below in range.
    if (text.size() != 36) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Guid g;
    size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
        int hi = nibble(text[pos]), lo = nibble(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The high digit comes first: "7f" gives 7 * 16 + 15 = 127.
        g.bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    return g;
}

}  // namespace engine
