#pragma once
// A grid of 4-bit cells packed two per byte; its byte form is its storage with the size in front.
#include <cstddef>

#include "paint/IGridProvider.h"

namespace Tolvern::Paint {

class Bytes2D : public IGridProvider {
public:
    Bytes2D(uint16_t height, uint16_t width);

    int Item(int x, int y) const override;
    // Keeps the low 4 bits of value and the other cell of the byte.
    void Item(int x, int y, int value) override;
    uint16_t Height() const override { return _height; }
    uint16_t Width() const override { return _width; }
    bool IsIndexOk(int x, int y) const override { return x >= 0 && x < _height && y >= 0 && y < _width; }

    std::vector<uint8_t> Serialize() const override;
    // Takes the size from the data. Data whose cell bytes do not match the size it declares is
    // refused with an error line and the grid stays as it was.
    void Deserialize(const std::vector<uint8_t>& data) override;

    static std::size_t PackedSize(uint16_t height, uint16_t width) {
        return (static_cast<std::size_t>(height) * width + 1) / 2;
    }

private:
    std::vector<uint8_t> _bytes;
    uint16_t _height;
    uint16_t _width;
};

}  // namespace Tolvern::Paint
