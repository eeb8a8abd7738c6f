/*
 * Turns C++ values into JSON and back, picking a branch for each type at compile time. Write and
 * Read call themselves for elements, map values and the members that ForEachMember yields, and the
 * Dialect handed down decides which members take part and how strict reading is. Read deals with
 * nullable types and passes the others to ReadValue, which hands reflected records to ReadRecord.
 * Reading also carries a path, extended at each level, so an error names the spot. It works over
 * existing values, so a throw part way can leave a record's earlier members already changed.
 */
#pragma once
// The walk over reflected values shared by the general (JsonConvert) and the utility
// (JsonUtility) dialects. Game code uses those two headers, not this one.
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/codec/JsonWriter.h"
#include "engine/codec/Reflection.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/text/Enum.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// General takes public members only, but accepts names in any case and quoted numbers, booleans
// and enum names. Utility adds SerializedPrivate members, leaves out properties and maps, and
// wants exact names.
enum class Dialect { General, Utility };

// These traits recognise a container by its template, which is_same cannot do without knowing the
// element type.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
// Types that may hold nothing: all three test as bool and give their value through *, which is
// what Write and Read rely on.
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};

// Maps: the standard ones and the engine's Dictionary (anything with Set(key, value)).
template <class T>
struct MapTraits {
    static constexpr bool value = false;
};
// Standard maps are known by key_type, mapped_type and operator[]. A std::set has no mapped_type
// and so is not taken for a map.
template <class T>
requires requires(T m, typename T::key_type k) {
    typename T::mapped_type;
    m[k];
}
struct MapTraits<T> {
    static constexpr bool value = true;
    using Key = typename T::key_type;
    using Value = typename T::mapped_type;
    // Assigns rather than inserts, so when two JSON keys read as the same key the later one wins.
    static void Put(T& m, Key k, Value v) { m[std::move(k)] = std::move(v); }
};
// Matches any class template whose first two arguments are key and value and that offers Set and
// ContainsKey.
template <template <class...> class D, class K, class V, class... R>
requires requires(D<K, V, R...> m, K k, V v) {
    m.Set(k, v);
    m.ContainsKey(k);
}
struct MapTraits<D<K, V, R...>> {
    static constexpr bool value = true;
    using Key = K;
    using Value = V;
    static void Put(D<K, V, R...>& m, K k, V v) { m.Set(k, std::move(v)); }
};
template <class T>
concept MapLike = MapTraits<T>::value;

template <class T>
concept MathValue = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Bounds>;

// Decides by visibility alone; the record functions apply the dialect's rules on properties and
// maps themselves.
inline bool Stored(Visibility v, Dialect d) {
    if (d == Dialect::General) return v == Visibility::Public;
    return v == Visibility::Public || v == Visibility::SerializedPrivate;
}

// Builds messages such as "Error reading 'items[2].size': expected an integer, found string." An
// empty path is the root and shows as $.
[[noreturn]] inline void Mismatch(const std::string& path, const char* expected, const Json& j) {
    throw JsonException("Error reading '" + (path.empty() ? std::string("$") : path) + "': expected " +
                        expected + ", found " + j.type_name() + ".");
}

// ---------- writing ----------

template <class T>
void Write(JsonWriter& w, const T& v, Dialect d);

// Vectors, quaternions and colours: an object of float members in the given order.
inline void WriteFloatMembers(JsonWriter& w, std::initializer_list<std::pair<const char*, float>> members) {
    w.BeginObject();
    for (const auto& [name, value] : members) {
        w.Key(name);
        w.Float(value);
    }
    w.EndObject();
}

// JSON keys must be text, so keys that are not strings are converted here. ReadKey is the way back
// and must accept what this writes: enum names, "True" and "False", and integers in decimal.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return Enum::ToString(key);
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else {
        return engine::ToString(key);
    }
}

// Writes members in the order ForEachMember visits them. Members that are not writable are written
// too, though ReadRecord skips them.
template <class T>
void WriteRecord(JsonWriter& w, const T& v, Dialect d) {
    w.BeginObject();
    ForEachMember<T>([&](const auto& m) {
        using M = typename std::remove_cvref_t<decltype(m)>::Type;
        if (!Stored(m.visibility, d)) return;
        if (d == Dialect::Utility && m.kind == MemberKind::Property) return;
        // Tested at compile time because it depends on the member's type; the dialect is only
        // known at run time, hence the inner test.
        if constexpr (MapLike<M>) {
            if (d == Dialect::Utility) return;  // the utility dialect has no dictionaries
        }
        w.Key(m.name);
        Write(w, m.Get(v), d);
    });
    w.EndObject();
}

// The order of the branches matters: bool is also an integral type and must come first, or it
// would be written as a number. Types that match no branch need a member list, and the
// static_assert says so at compile time.
template <class T>
void Write(JsonWriter& w, const T& v, Dialect d) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(v);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums go out as numbers in both dialects, although the General dialect also reads names.
        w.Int(static_cast<long long>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(v);
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // Covers std::string and whatever else converts to string_view, so such types can be
        // written even where ReadValue has no branch for them.
        w.String(std::string_view(v));
    } else if constexpr (IsNullable<T>::value) {
        if (v) {
            Write(w, *v, d);
        } else if (d == Dialect::Utility) {
            // Writes a default-made value in place of null, so an empty optional<int> becomes 0.
            Write(w, std::remove_cvref_t<decltype(*v)>{}, d);  // the utility dialect has no null records
        } else {
            w.Null();
        }
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        w.BeginArray();
        for (const auto& e : v) Write(w, static_cast<const typename T::value_type&>(e), d);
        w.EndArray();
    } else if constexpr (MapLike<T>) {
        w.BeginObject();
        for (const auto& [key, value] : v) {
            w.Key(KeyText(key));
            Write(w, value, d);
        }
        w.EndObject();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        WriteFloatMembers(w, {{"x", v.x}, {"y", v.y}});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        WriteFloatMembers(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
        WriteFloatMembers(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    } else if constexpr (std::is_same_v<T, Color>) {
        WriteFloatMembers(w, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
    } else if constexpr (std::is_same_v<T, Bounds>) {
        // Bounds is nested, with the centre and the extents each written as a vector object under
        // these fixed names.
        w.BeginObject();
        w.Key("m_Center");
        Write(w, v.center, d);
        w.Key("m_Extent");
        Write(w, v.extents, d);
        w.EndObject();
    } else {
        static_assert(Reflected<T>, "type has no member list (Reflect) for JSON");
        WriteRecord(w, v, d);
    }
}

// ---------- reading ----------

template <class T>
void Read(const Json& j, T& out, Dialect d, const std::string& path);

// Returns a pointer into object, valid while object lives, or null when the member is absent. An
// exact match wins; only then does the General dialect compare without case, taking the first hit
// in document order. With both "Name" and "name" present, asking for "name" gives the second.
inline const Json* FindMember(const Json& object, std::string_view name, Dialect d) {
    auto it = object.find(std::string(name));
    if (it != object.end()) return &*it;
    if (d == Dialect::Utility) return nullptr;
    std::string lower = ToLowerInvariant(name);
    for (auto i = object.begin(); i != object.end(); ++i) {
        if (ToLowerInvariant(i.key()) == lower) return &i.value();
    }
    return nullptr;
}

// Accepts any JSON number with a whole value, so 2.0 reads as 2 while 2.5 is a mismatch. The
// General dialect also takes quoted integers.
template <class T>
T ReadInteger(const Json& j, Dialect d, const std::string& path) {
    using Limits = std::numeric_limits<T>;
    // One wide type holds signed, unsigned and fractional sources, so a single range test below
    // serves them all.
    long double v = 0;
    if (j.is_number_integer()) {
        v = j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                                   : static_cast<long double>(j.get<long long>());
    } else if (j.is_number_float()) {
        double f = j.get<double>();
        if (f != std::floor(f)) Mismatch(path, "an integer", j);
        v = f;
    } else if (j.is_string() && d == Dialect::General) {
        long long parsed;
        if (!TryParseLong(j.get<std::string>(), parsed)) Mismatch(path, "an integer", j);
        v = parsed;
    } else {
        Mismatch(path, "an integer", j);
    }
    // Must come before the cast, which would otherwise wrap: 300 for a uint8_t is over 255 and
    // throws, as does -1.
    if (v < static_cast<long double>(Limits::min()) || v > static_cast<long double>(Limits::max())) {
        throw JsonException("Error reading '" + path + "': value out of range.");
    }
    return static_cast<T>(v);
}

// Quoted numbers are accepted in both dialects, unlike quoted integers. Text that does not parse
// falls through to the mismatch at the end.
template <class T>
T ReadFloating(const Json& j, Dialect d, const std::string& path) {
    if (j.is_number()) return static_cast<T>(j.get<double>());
    if (j.is_string()) {
        // Quoted "NaN" and "Infinity" are how the writer keeps non-finite values.
        const std::string& text = j.get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, float>) {
            float v;
            if (TryParseFloat(text, v, CultureInfo::InvariantCulture())) return v;
        } else {
            double v;
            if (TryParseDouble(text, v, CultureInfo::InvariantCulture())) return static_cast<T>(v);
        }
    }
    Mismatch(path, "a number", j);
}

// Turns a member name back into a map key. Boolean keys ignore case, so "True" as KeyText writes
// it and "true" both work.
template <class K>
K ReadKey(const std::string& text, const std::string& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        K k;
        if (!Enum::TryParse(text, false, k))
            throw JsonException("Error reading '" + path + "': unknown key '" + text + "'.");
        return k;
    } else if constexpr (std::is_same_v<K, bool>) {
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        throw JsonException("Error reading '" + path + "': bad key '" + text + "'.");
    } else if constexpr (std::is_integral_v<K>) {
        long long v;
        // The limits of K are tested before narrowing, so key "300" for a map keyed by uint8_t
        // throws instead of becoming 44.
        if (!TryParseLong(text, v) || v < std::numeric_limits<K>::min() ||
            v > std::numeric_limits<K>::max()) {
            throw JsonException("Error reading '" + path + "': bad key '" + text + "'.");
        }
        return static_cast<K>(v);
    } else {
        // The condition depends on K, so it fails only when a map with such a key type is really
        // read.
        static_assert(sizeof(K) == 0, "unsupported dictionary key type");
    }
}

// Walks the type's members, not the JSON's, so names in the JSON that match no member are ignored.
template <class T>
void ReadRecord(const Json& j, T& out, Dialect d, const std::string& path) {
    if (!j.is_object()) Mismatch(path, "an object", j);
    ForEachMember<T>([&](const auto& m) {
        using M = typename std::remove_cvref_t<decltype(m)>::Type;
        if (!Stored(m.visibility, d) || !m.writable) return;
        if (d == Dialect::Utility && m.kind == MemberKind::Property) return;
        if constexpr (MapLike<M>) {
            if (d == Dialect::Utility) return;
        }
        const Json* value = FindMember(j, m.name, d);
        if (!value) return;  // missing members keep their defaults
        std::string memberPath = path.empty() ? std::string(m.name) : path + "." + m.name;
        // Starts from the current value rather than an empty one, so a nested record given only
        // some of its members keeps the rest. Set is reached only if the read succeeds, which
        // leaves this member as it was on a throw.
        M v = m.Get(out);
        Read(*value, v, d, memberPath);
        m.Set(out, std::move(v));
    });
}

template <class T>
void ReadValue(const Json& j, T& out, Dialect d, const std::string& path);

// Handles null for optional and pointer types in both dialects by emptying them, before ReadValue
// applies its own rules for null.
template <class T>
void Read(const Json& j, T& out, Dialect d, const std::string& path) {
    if constexpr (IsNullable<T>::value) {
        using E = std::remove_cvref_t<decltype(*out)>;
        if (j.is_null()) {
            out = T();
            return;
        }
        // A new value is read and then wrapped. Members missing from the JSON get the defaults of
        // E, not what out held before, and other owners of an old shared_ptr keep their object
        // unchanged.
        E value{};
        Read(j, value, d, path);
        if constexpr (std::is_same_v<T, std::optional<E>>) {
            out = std::move(value);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<E>>) {
            out = std::make_shared<E>(std::move(value));
        } else {
            out = std::make_unique<E>(std::move(value));
        }
    } else {
        ReadValue(j, out, d, path);
    }
}

// Reads every type that cannot be empty. Null is settled first, so the branches below see a real
// value.
template <class T>
void ReadValue(const Json& j, T& out, Dialect d, const std::string& path) {
    if (j.is_null()) {
        if constexpr (std::is_convertible_v<const T&, std::string_view> &&
                      std::is_assignable_v<T&, std::string>) {
            out = std::string();  // a null text reads as empty
            return;
        }
        // In the Utility dialect null leaves the present value alone, except for text, which was
        // emptied above.
        if (d == Dialect::Utility) return;
        // In the General dialect null resets records, vectors and maps. Numbers, booleans, enums
        // and fixed arrays have no such meaning for null and are a mismatch.
        if constexpr (Reflected<T> || IsVector<T>::value || MapLike<T>) {
            out = T{};
            return;
        }
        Mismatch(path, "a value", j);
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_string() && d == Dialect::General && EqualsIgnoreCase(j.get<std::string>(), "true"))
            out = true;
        else if (j.is_string() && d == Dialect::General && EqualsIgnoreCase(j.get<std::string>(), "false"))
            out = false;
        else
            Mismatch(path, "a boolean", j);
    } else if constexpr (std::is_enum_v<T>) {
        // Names are for the General dialect only. Numbers are checked against the range of the
        // underlying type, not against the declared values, so an unnamed number is kept.
        if (j.is_string() && d == Dialect::General) {
            if (!Enum::TryParse(j.get<std::string>(), true, out)) Mismatch(path, "an enum value", j);
        } else {
            out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, d, path));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadFloating<T>(j, d, path);
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j, d, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Mismatch(path, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Mismatch(path, "an array", j);
        // Filled on the side and moved in at the end, so a bad element leaves out untouched. The
        // old elements are replaced, not merged.
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            Read(j[i], e, d, path + "[" + std::to_string(i) + "]");
            result.push_back(std::move(e));
        }
        out = std::move(result);
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array()) Mismatch(path, "an array", j);
        // A fixed array is read in place up to the shorter length: [1, 2] into three elements
        // leaves the third as it was, and extra JSON elements are ignored.
        for (size_t i = 0; i < out.size() && i < j.size(); ++i)
            Read(j[i], out[i], d, path + "[" + std::to_string(i) + "]");
    } else if constexpr (MapLike<T>) {
        if (!j.is_object()) Mismatch(path, "an object", j);
        // Like vectors, maps are rebuilt whole: keys that are not in the JSON disappear.
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = path + "['" + it.key() + "']";
            typename MapTraits<T>::Value v{};
            Read(it.value(), v, d, p);
            MapTraits<T>::Put(result, ReadKey<typename MapTraits<T>::Key>(it.key(), p), std::move(v));
        }
        out = std::move(result);
    } else if constexpr (MathValue<T>) {
        if (!j.is_object()) Mismatch(path, "an object", j);
        // A missing component keeps its value, so {"x": 1} read into (5, 6) gives (1, 6).
        auto field = [&](const char* name, float& f) {
            if (const Json* v = FindMember(j, name, d)) f = ReadFloating<float>(*v, d, path + "." + name);
        };
        if constexpr (std::is_same_v<T, Color>) {
            field("r", out.r);
            field("g", out.g);
            field("b", out.b);
            field("a", out.a);
        } else if constexpr (std::is_same_v<T, Bounds>) {
            if (const Json* c = FindMember(j, "m_Center", d)) Read(*c, out.center, d, path + ".m_Center");
            if (const Json* e = FindMember(j, "m_Extent", d)) Read(*e, out.extents, d, path + ".m_Extent");
        } else {
            field("x", out.x);
            field("y", out.y);
            // Chosen at compile time because Vector2 has no z, and only Vector4 and Quaternion go
            // on to w.
            if constexpr (!std::is_same_v<T, Vector2>) field("z", out.z);
            if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) field("w", out.w);
        }
    } else {
        static_assert(Reflected<T>, "type has no member list (Reflect) for JSON");
        ReadRecord(j, out, d, path);
    }
}

// Parses text, turning the parser's failures into JsonException with its position.
Json Parse(std::string_view text);

}  // namespace engine::json
