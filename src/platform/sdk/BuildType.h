#pragma once
// The stage of a build, as its configuration record names it.
#include <string>

namespace Ravlo {

enum class BuildType : int { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

// The enumerator name; the number for values outside the set.
std::string ToString(BuildType type);

}  // namespace Ravlo
