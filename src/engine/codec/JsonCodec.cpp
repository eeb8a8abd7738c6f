#include "engine/codec/JsonCodec.h"

namespace engine::json {

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The library's text names the position and the offending token.
        std::string what = e.what();
        size_t cut = what.find("] ");
        throw JsonException("Invalid JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    }
}

}  // namespace engine::json
