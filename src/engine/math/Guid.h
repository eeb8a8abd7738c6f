#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

// 128-bit identifier. Text is lower-case "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", bytes in text order.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    static const Guid Empty;
    // Random (version 4) identifier.
    static Guid NewGuid();
    // Accepts the 8-4-4-4-12 form in either case; nullopt otherwise.
    static std::optional<Guid> TryParse(const std::string& text);

    std::string ToString() const;
    friend bool operator==(const Guid&, const Guid&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Guid& g) { return os << g.ToString(); }
};

inline const Guid Guid::Empty{};

}  // namespace engine
