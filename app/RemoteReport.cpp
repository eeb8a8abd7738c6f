/*
 * Condenses a remote reply's body, or an error text, into a short summary string; the two
 * functions share no state.
 */
#include "app/RemoteReport.h"

#include <exception>

#include "platform/remote/JsonConverter.h"

namespace Tolvern::App {

std::string RemoteReplyLine(const std::string& body) {
    AT::ATReceiveData reply;
    try {
        reply = AT::JsonConverter::ConvertJsonToObject(body);
    } catch (const std::exception&) {
        return "reply that cannot be read (" + std::to_string(body.size()) + " bytes)";
    }
    std::string line = "reply: cohort " + (reply.Cohort.empty() ? std::string("none") : reply.Cohort);
    const size_t n = reply.Vars ? reply.Vars->size() : 0;
    line += ", " + std::to_string(n) + (n == 1 ? " variable" : " variables");
    std::string names;
    // Lists at most five names, so seven variables show five and then ", ...".
    if (reply.Vars)
        for (size_t i = 0; i < reply.Vars->size() && i < 5; ++i) names += (i ? ", " : "") + (*reply.Vars)[i].first;
    if (n > 5) names += ", ...";
    return names.empty() ? line : line + ": " + names;
}

std::string RemoteErrorLine(const std::string& error) {
    const std::string prefix = "AT error!!! Status code: ";
    // rfind from position 0 matches the prefix only at the start; "AT error!!! Status code: 404"
    // followed by further lines becomes "status 404".
    std::string status = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    if (const size_t end = status.find('\n'); end != std::string::npos) status.resize(end);
    return "status " + status;
}

}  // namespace Tolvern::App
