#pragma once
// Text of the math types for composite formats: "(x, y, z)" with each component in the given
// numeric format, F2 by default for vectors, F5 for quaternions and F3 for colours.
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

std::string ToString(const Vector2& v, std::string_view format);
std::string ToString(const Vector3& v, std::string_view format);
std::string ToString(const Vector4& v, std::string_view format);
std::string ToString(const Quaternion& q, std::string_view format);
std::string ToString(const Color& c, std::string_view format);   // "RGBA(r, g, b, a)"
std::string ToString(const Bounds& b, std::string_view format);  // "Center: (...), Extents: (...)"

}  // namespace engine
