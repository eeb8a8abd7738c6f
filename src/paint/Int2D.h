#pragma once
// The grid of every platform: 32-bit cells, row-major. It has the same byte form as Bytes2D so
// the online grid sync can replace a platform's cells; data made for another grid size is
// refused with an error line and the cells stay as they were.
#include <span>

#include "paint/IGridProvider.h"

namespace Tolvern::Paint {

class Int2D : public IGridProvider {
public:
    Int2D(uint16_t height, uint16_t width);

    int Item(int x, int y) const override;
    void Item(int x, int y, int value) override;
    uint16_t Height() const override { return _height; }
    uint16_t Width() const override { return _width; }
    bool IsIndexOk(int x, int y) const override { return x >= 0 && x < _height && y >= 0 && y < _width; }

    std::vector<uint8_t> Serialize() const override;
    void Deserialize(const std::vector<uint8_t>& data) override;

    // All cells, rows outer: the territory count walks them without a call per cell.
    std::span<const int32_t> Cells() const { return _zones; }
    std::span<int32_t> Cells() { return _zones; }

private:
    std::vector<int32_t> _zones;
    uint16_t _height;
    uint16_t _width;
};

}  // namespace Tolvern::Paint
