#pragma once
// The utility JSON dialect: public and serialised private fields only (no properties, no
// dictionaries), enums as numbers, a null text as "", a null record as a default record, and
// an optional indented form (4 spaces). Reading matches names exactly, ignores unknown ones,
// keeps initialisers for missing ones and throws JsonException on malformed text or a value of
// the wrong type.
#include <string>
#include <string_view>

#include "engine/codec/JsonCodec.h"

namespace engine {

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        JsonWriter w(prettyPrint ? 4 : 0);
        json::Write(w, value, json::Dialect::Utility);
        return w.Take();
    }

    template <class T>
    static T FromJson(std::string_view text) {
        T value{};
        FromJsonOverwrite(text, value);
        return value;
    }

    template <class T>
    static void FromJsonOverwrite(std::string_view text, T& value) {
        if (Trim(text).empty()) return;
        json::Read(json::Parse(text), value, json::Dialect::Utility, "");
    }
};

}  // namespace engine
