#pragma once
// The general JSON dialect: compact text of the public fields and properties in the order
// they are listed, enums as numbers, dictionaries as objects keyed by text (enum keys by name),
// floats in shortest round-trip text with ".0" when integral, null for missing records.
// Reading takes members in any order, matches names exactly and then ignoring case, ignores
// unknown names, keeps defaults for missing ones, and throws JsonException on malformed text
// or a value of the wrong type.
#include <string>
#include <string_view>

#include "engine/codec/JsonCodec.h"

namespace engine {

class JsonConvert {
public:
    template <class T>
    static std::string SerializeObject(const T& value) {
        JsonWriter w;
        json::Write(w, value, json::Dialect::General);
        return w.Take();
    }

    // Empty text or "null" gives a default value.
    template <class T>
    static T DeserializeObject(std::string_view text) {
        T value{};
        PopulateObject(text, value);
        return value;
    }

    // Reads onto an existing value: members absent from the text keep what they hold.
    template <class T>
    static void PopulateObject(std::string_view text, T& value) {
        if (Trim(text).empty()) return;
        json::Json j = json::Parse(text);
        if (j.is_null()) {
            value = T{};
            return;
        }
        json::Read(j, value, json::Dialect::General, "");
    }
};

}  // namespace engine
