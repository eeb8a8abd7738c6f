/*
 * Walks a dynamic JSON tree depth first and replays each node as calls on one JsonWriter, which
 * holds the text, nesting and layout until the finished string is taken at the end.
 */
#include "engine/codec/JsonDump.h"

#include "engine/codec/JsonWriter.h"

namespace engine {
namespace {

void Put(JsonWriter& w, const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            w.Null();
            break;
        case nlohmann::json::value_t::boolean:
            w.Bool(v.get<bool>());
            break;
        case nlohmann::json::value_t::number_integer:
            w.Int(v.get<long long>());
            break;
        // Parsed integers without a minus sign arrive as this kind, so a value beyond long long,
        // such as 18446744073709551615, keeps all its digits.
        case nlohmann::json::value_t::number_unsigned:
            w.UInt(v.get<unsigned long long>());
            break;
        case nlohmann::json::value_t::number_float:
            w.Double(v.get<double>());
            break;
        case nlohmann::json::value_t::string:
            w.String(v.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::array:
            w.BeginArray();
            for (const auto& e : v) Put(w, e);
            w.EndArray();
            break;
        case nlohmann::json::value_t::object:
            w.BeginObject();
            for (auto it = v.begin(); it != v.end(); ++it) {
                // The key must come directly before its value: it writes the comma and makes the
                // value skip its own.
                w.Key(it.key());
                Put(w, it.value());
            }
            w.EndObject();
            break;
        default:
            w.Null();  // binary values never come from text
    }
}

}  // namespace

std::string JsonDump(const nlohmann::ordered_json& value, int indent) {
    JsonWriter w(indent);
    Put(w, value);
    return w.Take();
}

}  // namespace engine
