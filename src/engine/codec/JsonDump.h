#pragma once
// Text of a parsed (dynamic) JSON value with our number writer instead of the library's:
// integers without a point, floating-point numbers in shortest round-trip form with ".0" when
// integral (0 as 0.0), member order kept. indent 0 is compact; the remote-configuration files
// use 2. A value parsed from text keeps its kind: a literal without fraction or exponent reads
// as an integer, any other number as a double.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

std::string JsonDump(const nlohmann::ordered_json& value, int indent = 0);

}  // namespace engine
