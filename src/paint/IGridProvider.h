#pragma once
// The cells of a platform's territory grid: one small code per cell, addressed by (x, y) with
// x along world X (0..Height-1) and y along world Z (0..Width-1).
#include <cstdint>
#include <vector>

namespace Tolvern::Paint {

class IGridProvider {
public:
    virtual ~IGridProvider() = default;

    // Reading or writing outside IsIndexOk throws IndexOutOfRangeException.
    virtual int Item(int x, int y) const = 0;
    virtual void Item(int x, int y, int value) = 0;
    virtual uint16_t Height() const = 0;
    virtual uint16_t Width() const = 0;
    virtual bool IsIndexOk(int x, int y) const = 0;

    // Byte form: Height and Width as unsigned 16-bit little-endian, then the cells as 4-bit
    // values two per byte (cell n = x * Width + y in byte n / 2, low nibble when n is even).
    virtual std::vector<uint8_t> Serialize() const = 0;
    virtual void Deserialize(const std::vector<uint8_t>& data) = 0;
};

}  // namespace Tolvern::Paint
