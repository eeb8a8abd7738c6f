// Feeds arbitrary bytes to the reader of the remote-configuration request queue file, in both of
// its forms (an array of request objects; the older array of texts, each one request). Malformed
// text may throw std::exception (the queue then moves the file aside); nothing else may escape. A
// queue that reads must write back to text that reads to the same requests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/remote/JsonConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto requests = AT::JsonConverter::ConvertJsonToRequestsList(text);
        const auto again = AT::JsonConverter::ConvertJsonToRequestsList(AT::JsonConverter::ConvertRequestsListToJson(requests));
        if (again != requests) std::abort();
    } catch (const std::exception&) {
    }
    try {
        for (const std::string& one : AT::JsonConverter::ConvertJsonToList(text))
            (void)AT::JsonConverter::ConvertJsonToDictionary(one);
    } catch (const std::exception&) {
    }
    try {
        (void)AT::JsonConverter::ConvertJsonToObject(text);
    } catch (const std::exception&) {
    }
    return 0;
}
