#pragma once
#include <cstdint>
#include <string>

namespace Tolvern {

// A shop item asset (head, body and paint skins; base of the gun and stuff items).
class ShopItem {
public:
    virtual ~ShopItem() = default;

    std::string name;

    // Database id (16-bit), used as the skin id.
    int GetID() const { return _id; }
    // Stored level counting from 0: always 0 for skins; the level items override it.
    virtual int GetLevel() const { return 0; }

    std::uint16_t _id = 0;
};

}  // namespace Tolvern
