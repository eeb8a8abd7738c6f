/*
 * Stores a grid as one row-major array of ints and converts it to and from the packed 4-bit form.
 * Deserialize checks length, dimensions and cell byte count before it writes the first cell, so
 * refused data changes nothing.
 */
#include "paint/Int2D.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "paint/Bytes2D.h"

namespace Tolvern::Paint {

// Widened before multiplying, since 65535 x 65535 overflows an int.
Int2D::Int2D(uint16_t height, uint16_t width)
    : _zones(static_cast<size_t>(height) * width, 0), _height(height), _width(width) {}

int Int2D::Item(int x, int y) const {
    if (!IsIndexOk(x, y)) throw engine::IndexOutOfRangeException();
    return _zones[static_cast<size_t>(x) * _width + y];
}

void Int2D::Item(int x, int y, int value) {
    if (!IsIndexOk(x, y)) throw engine::IndexOutOfRangeException();
    // The full int is stored; only Serialize cuts it to 4 bits, so 0x13 comes back as 3 after a
    // round trip.
    _zones[static_cast<size_t>(x) * _width + y] = value;
}

std::vector<uint8_t> Int2D::Serialize() const {
    // The zero fill is needed because nibbles are OR-ed in; with an odd cell count the last high
    // nibble stays 0.
    std::vector<uint8_t> out(4 + Bytes2D::PackedSize(_height, _width), 0);
    out[0] = static_cast<uint8_t>(_height & 0xFF);
    out[1] = static_cast<uint8_t>(_height >> 8);
    out[2] = static_cast<uint8_t>(_width & 0xFF);
    out[3] = static_cast<uint8_t>(_width >> 8);
    for (size_t n = 0; n < _zones.size(); ++n) {
        uint8_t v = static_cast<uint8_t>(_zones[n] & 0x0F);
        out[4 + n / 2] |= (n % 2 == 0) ? v : static_cast<uint8_t>(v << 4);
    }
    return out;
}

void Int2D::Deserialize(const std::vector<uint8_t>& data) {
    if (data.size() < 4) {
        engine::Debug::LogError("Grid data too short: " + std::to_string(data.size()) + " bytes");
        return;
    }
    uint16_t height = static_cast<uint16_t>(data[0] | (data[1] << 8));
    uint16_t width = static_cast<uint16_t>(data[2] | (data[3] << 8));
    if (height != _height || width != _width) {
        engine::Debug::LogError("Grid data of " + std::to_string(height) + "x" + std::to_string(width) +
                                " does not fit a grid of " + std::to_string(_height) + "x" +
                                std::to_string(_width) + "; grid kept");
        return;
    }
    size_t cells = data.size() - 4;
    // The match must be exact, which also keeps the reads below inside data: a 4 x 3 grid wants 6
    // cell bytes, no more and no fewer.
    if (cells != Bytes2D::PackedSize(_height, _width)) {
        engine::Debug::LogError("Grid data of " + std::to_string(height) + "x" + std::to_string(width) +
                                " carries " + std::to_string(cells) + " cell bytes; grid kept");
        return;
    }
    for (size_t n = 0; n < _zones.size(); ++n) {
        uint8_t b = data[4 + n / 2];
        _zones[n] = (n % 2 == 0) ? (b & 0x0F) : (b >> 4);
    }
}

}  // namespace Tolvern::Paint
