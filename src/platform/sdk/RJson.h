#pragma once
// The SDK layer's JSON: records through the general dialect (compact, members as declared,
// enums as numbers, null for absent records; reading matches keys ignoring case, ignores
// unknown keys, keeps defaults for missing ones and throws engine::JsonException on malformed
// text), and RJsonObject, a map from text keys to plain values (event parameters, user
// properties, the platform's loose answers).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/codec/JsonConvert.h"
#include "engine/core/Exceptions.h"

namespace Ravlo {

TOLVERN_DECLARE_EXCEPTION(InvalidCastException, engine::Exception, "System.InvalidCastException",
                          "Specified cast is not valid.")

// One value of an RJsonObject: null, a flag, a whole number, a number or a text.
using RValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

class RJsonObject {
public:
    std::map<std::string, RValue> values;

    RJsonObject() = default;
    RJsonObject(std::initializer_list<std::pair<const std::string, RValue>> items) : values(items) {}

    void Set(std::string key, RValue value) { values.insert_or_assign(std::move(key), std::move(value)); }
    bool empty() const { return values.empty(); }

    // A JSON object of the entries in key order.
    std::string ToJson() const;
    // Objects of plain values only: nested objects and arrays are kept as their JSON text.
    // Malformed text, or text that is not an object, throws engine::JsonException.
    static RJsonObject FromJson(std::string_view json);
};

// Event parameters and user properties.
using KVItems = RJsonObject;

class RJson {
public:
    template <class T>
    static std::string ToJson(const T& obj) {
        return engine::JsonConvert::SerializeObject(obj);
    }
    static std::string ToJson(const RJsonObject& obj) { return obj.ToJson(); }
    static std::string ToJson(const std::vector<RValue>& values);
    template <class T>
    static T FromJson(std::string_view json) {
        return engine::JsonConvert::DeserializeObject<T>(json);
    }
};

// Conversions of loosely typed values (read from JSON or the native side). A text that does
// not parse, a null value and a type that does not convert throw engine::FormatException or
// InvalidCastException.
class Extension {
public:
    static int64_t ToRLong(const RValue& obj);
    static int32_t ToRInt(const RValue& obj);
    static float ToRFloat(const RValue& obj);
    static double ToRDouble(const RValue& obj);
    static bool ToRBool(const RValue& obj);
    static std::string ToRJson(const RJsonObject& obj) { return obj.ToJson(); }
    // The value's text form, as the conversions above parse it.
    static std::string Text(const RValue& obj);
};

}  // namespace Ravlo
