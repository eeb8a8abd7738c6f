/*
 * Holds preferences in three maps by value type and turns them into one JSON document and back.
 * The getters look in the map of their own type alone, so one key can hold a string, an integer
 * and a float at once. Parse fills a fresh copy and drops it on the first error, so a caller gets
 * a complete copy or none, and what ToJson writes for a float is what FloatValue accepts.
 */
#include "saves/CloudDataJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tolvern::Saves {

using ojson = nlohmann::ordered_json;

bool CloudDataJson::HasKey(const std::string& key) const {
    return RemoteStringData.Find(key) || RemoteInitData.Find(key) || RemoteFloatData.Find(key);
}

// Nothing is converted between types: a key held as the string "5" counts as absent here and gives
// the default.
int CloudDataJson::GetIntData(const std::string& key, int defaultValue) const {
    const int* v = RemoteInitData.Find(key);
    return v ? *v : defaultValue;
}

std::string CloudDataJson::GetStringData(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = RemoteStringData.Find(key);
    return v ? *v : defaultValue;
}

float CloudDataJson::GetFloatData(const std::string& key, float defaultValue) const {
    const float* v = RemoteFloatData.Find(key);
    return v ? *v : defaultValue;
}

// One call removes at most one entry, so a key held as both string and integer still exists
// afterwards.
void CloudDataJson::DeleteKey(const std::string& key) {
    if (RemoteStringData.Remove(key)) return;
    if (RemoteInitData.Remove(key)) return;
    RemoteFloatData.Remove(key);
}

void CloudDataJson::DeleteAll() {
    RemoteStringData.Clear();
    RemoteInitData.Clear();
    RemoteFloatData.Clear();
}

namespace {
// A float as the shortest decimal that reads back as the same float ("0.1", not 0.100000001).
// JSON has no number for NaN or the infinities; they are written as the strings the general
// JSON writers use, so the copy still reads back (a null there would refuse the whole copy).
ojson FloatNumber(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // to_chars gives the shortest text for the float, and strtod turns that into the double the
    // writer prints just as briefly. Widening 0.1f directly would print as 0.10000000149011612.
    // The text is not null-terminated, hence the string built up to r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return ojson(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
}
// A float member: a number (rounded to the nearest float, so far beyond the range it becomes
// an infinity) or one of the strings above.
float FloatValue(const std::string& key, const ojson& v) {
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (v.is_string()) {
        const auto& t = v.get_ref<const std::string&>();
        if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (t == "Infinity") return std::numeric_limits<float>::infinity();
        if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("number expected for " + key);
}
}  // namespace

std::string CloudDataJson::ToJson() const {
    ojson doc = ojson::object();
    ojson s = ojson::object(), i = ojson::object(), f = ojson::object();
    RemoteStringData.ForEach([&](const std::string& k, const std::string& v) { s[k] = v; });
    RemoteInitData.ForEach([&](const std::string& k, int v) { i[k] = v; });
    RemoteFloatData.ForEach([&](const std::string& k, float v) { f[k] = FloatNumber(v); });
    doc["RemoteStringData"] = std::move(s);
    doc["RemoteInitData"] = std::move(i);
    doc["RemoteFloatData"] = std::move(f);
    // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
    // would throw and no text would come out.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<CloudDataJson> CloudDataJson::Parse(const std::string& text, std::string* error) {
    CloudDataJson copy;
    try {
        // The JSON parser refuses blank text, so it is answered before parsing.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return copy;
        ojson doc = ojson::parse(text);
        if (doc.is_null()) return copy;
        if (!doc.is_object()) throw std::runtime_error("the document is not an object");
        // Gives null for a section that is absent or null, which leaves its map empty, and throws
        // for one of another kind. The pointer leads into doc and lives as long as it does.
        auto section = [&](const char* name) -> const ojson* {
            auto it = doc.find(name);
            if (it == doc.end() || it->is_null()) return nullptr;
            if (!it->is_object()) throw std::runtime_error(std::string(name) + " is not an object");
            return &*it;
        };
        // A null member reads as an empty string; a number or other kind makes get throw, which
        // refuses the whole document.
        if (const ojson* s = section("RemoteStringData"))
            for (auto& [k, v] : s->items())
                copy.RemoteStringData.Set(k, v.is_null() ? "" : v.get<std::string>());
        if (const ojson* i = section("RemoteInitData"))
            for (auto& [k, v] : i->items()) {
                if (!v.is_number_integer()) throw std::runtime_error("integer expected for " + k);
                // Has to come before the signed read: 18446744073709551615 would turn into -1 as
                // int64_t and pass the range check below.
                if (v.is_number_unsigned() &&
                    v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                    throw std::runtime_error("integer out of range for " + k);
                auto n = v.get<int64_t>();
                if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                    throw std::runtime_error("integer out of range for " + k);
                copy.RemoteInitData.Set(k, static_cast<int>(n));
            }
        if (const ojson* f = section("RemoteFloatData"))
            for (auto& [k, v] : f->items()) copy.RemoteFloatData.Set(k, FloatValue(k, v));
        return copy;
    } catch (const std::exception& e) {
        // Errors from the JSON library arrive here too, as they derive from std::exception. The
        // message is left untouched on success.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Tolvern::Saves
