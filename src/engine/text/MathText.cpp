/*
 * Prints the math types as bracketed lists of components, always in the invariant culture. Each
 * ToString passes its fields and a default format to Components, which does the joining.
 */
#include "engine/text/MathText.h"

#include <initializer_list>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

std::string Components(std::initializer_list<float> values, std::string_view format,
                       std::string_view fallback) {
    // An empty format means the caller gave none, so the type's own default applies.
    std::string_view f = format.empty() ? fallback : format;
    std::string out = "(";
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        first = false;
        out += FormatSingle(v, f, CultureInfo::InvariantCulture());
    }
    out += ')';  // in place: no second string for the closing bracket
    return out;
}

}  // namespace

std::string ToString(const Vector2& v, std::string_view f) {
    return Components({v.x, v.y}, f, "F2");
}
std::string ToString(const Vector3& v, std::string_view f) {
    return Components({v.x, v.y, v.z}, f, "F2");
}
std::string ToString(const Vector4& v, std::string_view f) {
    return Components({v.x, v.y, v.z, v.w}, f, "F2");
}
std::string ToString(const Quaternion& q, std::string_view f) {
    // Quaternions default to five decimals, where vectors use two.
    return Components({q.x, q.y, q.z, q.w}, f, "F5");
}
std::string ToString(const Color& c, std::string_view f) {
    return "RGBA" + Components({c.r, c.g, c.b, c.a}, f, "F3");
}
std::string ToString(const Bounds& b, std::string_view f) {
    // An empty format is passed on as it is, so both vectors fall back to their own "F2".
    return "Center: " + ToString(b.center, f) + ", Extents: " + ToString(b.extents, f);
}

}  // namespace engine
