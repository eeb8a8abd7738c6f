/*
 * Converts flat JSON to and from RValue variants and coerces single values to numbers, text or
 * bool. Writing goes through WriteValue, which picks the writer call from the type held. Most
 * conversions take a direct path when the variant already holds a matching type and otherwise go
 * through Text and a parser, so null fails there with ArgumentNullException.
 */
#include "platform/sdk/RJson.h"

#include "engine/codec/JsonCodec.h"
#include "engine/codec/JsonWriter.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/NumberParse.h"

namespace Ravlo {

namespace {

void WriteValue(engine::JsonWriter& w, const RValue& v) {
    std::visit(
        [&w](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            // The type is chosen at compile time, and the last branch takes text, the one kind
            // left over.
            if constexpr (std::is_same_v<X, std::nullptr_t>) w.Null();
            else if constexpr (std::is_same_v<X, bool>) w.Bool(x);
            else if constexpr (std::is_same_v<X, int64_t>) w.Int(x);
            else if constexpr (std::is_same_v<X, double>) w.Double(x);
            else w.String(x);
        },
        v);
}

}  // namespace

std::string RJsonObject::ToJson() const {
    engine::JsonWriter w;
    w.BeginObject();
    for (const auto& [key, value] : values) {
        w.Key(key);
        WriteValue(w, value);
    }
    w.EndObject();
    return w.Take();
}

// Reads one level only. Input that does not parse, or whose root is not an object, throws
// JsonException.
RJsonObject RJsonObject::FromJson(std::string_view json) {
    engine::json::Json j;
    try {
        j = engine::json::Parse(json);
    } catch (const engine::JsonException&) {
        throw;
    } catch (const std::exception& e) {
        throw engine::JsonException(e.what());
    }
    if (!j.is_object()) throw engine::JsonException("The JSON text is not an object.");
    RJsonObject out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_null()) out.Set(it.key(), nullptr);
        else if (v.is_boolean()) out.Set(it.key(), v.get<bool>());
        else if (v.is_number_integer() && (!v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX))
            out.Set(it.key(), v.get<int64_t>());
        else if (v.is_number()) out.Set(it.key(), v.get<double>());
        else if (v.is_string()) out.Set(it.key(), v.get<std::string>());
        else out.Set(it.key(), v.dump());
    }
    return out;
}

std::string RJson::ToJson(const std::vector<RValue>& values) {
    engine::JsonWriter w;
    w.BeginArray();
    for (const RValue& v : values) WriteValue(w, v);
    w.EndArray();
    return w.Take();
}

// Booleans give "True" and "False" with a capital, unlike the lower-case words JSON uses.
std::string Extension::Text(const RValue& obj) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::nullptr_t>)
                throw engine::ArgumentNullException("Value cannot be null.");
            else if constexpr (std::is_same_v<X, bool>) return x ? "True" : "False";
            else if constexpr (std::is_same_v<X, int64_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<X, double>) return engine::JsonWriter::DoubleText(x);
            else return x;
        },
        obj);
}

// A stored integer is returned directly; a double or a string is parsed from its text.
int64_t Extension::ToRLong(const RValue& obj) {
    if (auto* v = std::get_if<int64_t>(&obj)) return *v;
    return engine::ParseLong(Text(obj));
}

// Even a stored int64_t goes through text, so a value too large for 32 bits reaches ParseInt
// instead of being cut by a cast.
int32_t Extension::ToRInt(const RValue& obj) { return engine::ParseInt(Text(obj)); }

float Extension::ToRFloat(const RValue& obj) {
    if (auto* v = std::get_if<double>(&obj)) return static_cast<float>(*v);
    // The invariant culture keeps "1.5" readable on devices whose locale writes a decimal comma.
    return engine::ParseFloat(Text(obj), engine::CultureInfo::InvariantCulture());
}

double Extension::ToRDouble(const RValue& obj) {
    if (auto* v = std::get_if<double>(&obj)) return *v;
    return engine::ParseDouble(Text(obj), engine::CultureInfo::InvariantCulture());
}

// Does no coercion: the string "True", the number 1 and null all throw InvalidCastException.
bool Extension::ToRBool(const RValue& obj) {
    if (auto* v = std::get_if<bool>(&obj)) return *v;
    throw InvalidCastException("Specified cast is not valid.");
}

}  // namespace Ravlo
