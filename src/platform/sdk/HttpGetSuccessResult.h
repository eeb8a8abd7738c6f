#pragma once
// Replies handed to the SDK layer's HTTP callers.
#include <map>
#include <string>

namespace Ravlo {

struct HttpGetSuccessResult {
    std::string Data;
    std::map<std::string, std::string> Header;
    long StatusCode = 0;
};

struct HttpPostSuccessResult {
    std::string Data;
    std::map<std::string, std::string> Header;
    long StateCode = 0;
};

}  // namespace Ravlo
