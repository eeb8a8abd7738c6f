#pragma once
// Standard Base64 with padding. Decoding skips white space; any other character outside the
// alphabet, a bad length or misplaced padding throws FormatException.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace engine
