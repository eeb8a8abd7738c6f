#include "platform/remote/JsonConverter.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/codec/JsonDump.h"
#include "engine/codec/JsonWriter.h"

namespace AT {

namespace {

using Json = nlohmann::ordered_json;

ATValue FromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::number_integer: return j.get<int64_t>();
        case Json::value_t::number_unsigned: {
            const uint64_t u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
            return static_cast<double>(u);
        }
        case Json::value_t::number_float: return j.get<double>();
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::string: return j.get<std::string>();
        default: return std::monostate{};
    }
}

ATMap MapOf(const Json& object) {
    ATMap map;
    map.reserve(object.size());
    // The parser keeps one value per key, so the pairs go in as they come.
    for (auto it = object.begin(); it != object.end(); ++it) map.emplace_back(it.key(), FromJson(it.value()));
    return map;
}

// Straight to text, the same text as through a JSON value and JsonDump, without building one.
void Put(engine::JsonWriter& w, const ATValue& v) {
    switch (v.index()) {
        case 1: w.Int(std::get<int32_t>(v)); break;
        case 2: w.Int(std::get<int64_t>(v)); break;
        case 3: w.Double(std::get<double>(v)); break;
        case 4: w.Bool(std::get<bool>(v)); break;
        case 5: w.String(std::get<std::string>(v)); break;
        default: w.Null();
    }
}

void Put(engine::JsonWriter& w, const ATMap& map) {
    w.BeginObject();
    for (const auto& [k, v] : map) {
        w.Key(k);
        Put(w, v);
    }
    w.EndObject();
}


bool SameLetters(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

ATMap JsonConverter::ConvertJsonToDictionary(const std::string& json) {
    const Json j = Json::parse(json);
    if (j.is_null()) return {};
    if (!j.is_object()) throw std::invalid_argument("a JSON object was expected");
    return MapOf(j);
}

std::string JsonConverter::ConvertDictionaryToJson(const ATMap& map) {
    engine::JsonWriter w(2);
    Put(w, map);
    return w.Take();
}

std::string JsonConverter::ConvertDictionaryToJson(const std::vector<std::pair<std::string, std::string>>& map) {
    Json object = Json::object();
    for (const auto& [k, v] : map) object[k] = v;
    return engine::JsonDump(object, 2);
}

std::vector<std::string> JsonConverter::ConvertJsonToList(const std::string& json) {
    const Json j = Json::parse(json);
    if (j.is_null()) return {};
    if (!j.is_array()) throw std::invalid_argument("a JSON array was expected");
    std::vector<std::string> list;
    for (const Json& e : j) {
        if (!e.is_string()) throw std::invalid_argument("a JSON array of strings was expected");
        list.push_back(e.get<std::string>());
    }
    return list;
}

std::string JsonConverter::ConvertListToJson(const std::vector<std::string>& list) {
    Json array = Json::array();
    for (const std::string& s : list) array.push_back(s);
    return engine::JsonDump(array, 2);
}

ATReceiveData JsonConverter::ConvertJsonToObject(const std::string& json) {
    const Json j = Json::parse(json);
    if (!j.is_object()) throw std::invalid_argument("a JSON object was expected");
    ATReceiveData data;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& v = it.value();
        if (SameLetters(it.key(), "Vars")) {
            if (v.is_null()) continue;
            if (!v.is_object()) throw std::invalid_argument("Vars is not an object");
            data.Vars = MapOf(v);
        } else if (SameLetters(it.key(), "Hash") || SameLetters(it.key(), "Cohort")) {
            if (v.is_null()) continue;
            if (!v.is_string()) throw std::invalid_argument(it.key() + " is not a string");
            (SameLetters(it.key(), "Hash") ? data.Hash : data.Cohort) = v.get<std::string>();
        }
    }
    return data;
}

std::string JsonConverter::ConvertRequestsListToJson(const std::vector<ATMap>& requests) {
    engine::JsonWriter w(2);
    w.BeginArray();
    for (const ATMap& r : requests) Put(w, r);
    w.EndArray();
    return w.Take();
}

std::vector<ATMap> JsonConverter::ConvertJsonToRequestsList(const std::string& json) {
    const Json j = Json::parse(json);
    if (j.is_null()) return {};
    if (!j.is_array()) throw std::invalid_argument("a JSON array was expected");
    std::vector<ATMap> list;
    list.reserve(j.size());
    for (const Json& e : j) {
        if (!e.is_object()) throw std::invalid_argument("a JSON array of objects was expected");
        list.push_back(MapOf(e));
    }
    return list;
}

}  // namespace AT
