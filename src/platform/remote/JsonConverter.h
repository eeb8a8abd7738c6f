#pragma once
// The SDK's JSON: the request queue file and the HTTP bodies. Reading: a number written without
// fraction or exponent becomes a 64-bit integer, any other number a 64-bit float; true and false
// booleans; strings text; null, nested objects and arrays no value (neither the variables nor
// the stores take them). Writing indents by two spaces, keeps the pairs' order, writes floats
// with a point (0 as 0.0) and integers without one. Malformed text throws.
#include <string>
#include <vector>

#include "platform/remote/ATValue.h"
#include "platform/remote/AutoTavrNetwork.h"

namespace AT {

class JsonConverter {
public:
    JsonConverter() = delete;

    static ATMap ConvertJsonToDictionary(const std::string& json);
    static std::string ConvertDictionaryToJson(const ATMap& map);
    static std::string ConvertDictionaryToJson(const std::vector<std::pair<std::string, std::string>>& map);
    static std::vector<std::string> ConvertJsonToList(const std::string& json);
    static std::string ConvertListToJson(const std::vector<std::string>& list);
    // A reply record: members matched by name without regard to letter case. Throws when the
    // text is not a JSON object or a member has the wrong kind (a null member keeps its default).
    static ATReceiveData ConvertJsonToObject(const std::string& json);
    static std::string ConvertRequestsListToJson(const std::vector<ATMap>& requests);
    // A JSON null gives an empty list; anything but an array of objects throws.
    static std::vector<ATMap> ConvertJsonToRequestsList(const std::string& json);
};

}  // namespace AT
