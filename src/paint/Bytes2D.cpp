/*
 * Stores a grid of 4-bit values, two to a byte, and converts it to and from a byte list with a
 * four-byte header. Both Item overloads compute the same cell number, row by row, so reading and
 * writing agree on the layout that Serialize copies out unchanged.
 */
#include "paint/Bytes2D.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"

namespace Tolvern::Paint {

Bytes2D::Bytes2D(uint16_t height, uint16_t width)
    : _bytes(PackedSize(height, width), 0), _height(height), _width(width) {}

int Bytes2D::Item(int x, int y) const {
    if (!IsIndexOk(x, y)) throw engine::IndexOutOfRangeException();
    // `x` counts rows and `y` columns. With a width of 5, cell (1, 2) is n = 7: byte 3, upper
    // half, as odd cells use the high four bits.
    size_t n = static_cast<size_t>(x) * _width + y;
    uint8_t b = _bytes[n / 2];
    return (n % 2 == 0) ? (b & 0x0F) : (b >> 4);
}

void Bytes2D::Item(int x, int y, int value) {
    if (!IsIndexOk(x, y)) throw engine::IndexOutOfRangeException();
    size_t n = static_cast<size_t>(x) * _width + y;
    uint8_t& b = _bytes[n / 2];
    // Only the low four bits are kept, so 18 is stored as 2.
    uint8_t v = static_cast<uint8_t>(value & 0x0F);
    b = (n % 2 == 0) ? static_cast<uint8_t>((b & 0xF0) | v) : static_cast<uint8_t>((b & 0x0F) | (v << 4));
}

std::vector<uint8_t> Bytes2D::Serialize() const {
    std::vector<uint8_t> out;
    out.reserve(4 + _bytes.size());
    out.push_back(static_cast<uint8_t>(_height & 0xFF));
    out.push_back(static_cast<uint8_t>(_height >> 8));
    out.push_back(static_cast<uint8_t>(_width & 0xFF));
    out.push_back(static_cast<uint8_t>(_width >> 8));
    out.insert(out.end(), _bytes.begin(), _bytes.end());
    return out;
}

void Bytes2D::Deserialize(const std::vector<uint8_t>& data) {
    if (data.size() < 4) {
        engine::Debug::LogError("Grid data too short: " + std::to_string(data.size()) + " bytes");
        return;
    }
    uint16_t height = static_cast<uint16_t>(data[0] | (data[1] << 8));
    uint16_t width = static_cast<uint16_t>(data[2] | (data[3] << 8));
    size_t cells = data.size() - 4;
    // Tested before any member is assigned, so a rejected input leaves the old grid whole.
    if (cells != PackedSize(height, width)) {
        engine::Debug::LogError("Grid data of " + std::to_string(height) + "x" + std::to_string(width) +
                                " carries " + std::to_string(cells) + " cell bytes; grid kept");
        return;
    }
    _height = height;
    _width = width;
    _bytes.assign(data.begin() + 4, data.end());
}

}  // namespace Tolvern::Paint
