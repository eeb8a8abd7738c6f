/*
 * Looks up response headers by name without regard to case and turns status codes into text. Both
 * status functions search one table whose rows hold two spellings, an identifier-like name and a
 * reason phrase, and they differ in what they return for a code that has no row.
 */
#include "engine/net/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Orders names by their lower-case characters, a shorter name before a longer one it begins. Names
// where neither is less count as the same key, so "X-Echo" and "x-echo" match.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which a
        // plain char above 127 can be.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::string HttpResult::GetResponseHeader(std::string_view name) const {
    auto it = headers.find(name);
    // A missing header and one with an empty value both give an empty string, so callers cannot
    // tell them apart here.
    return it == headers.end() ? std::string() : it->second;
}

namespace {
struct StatusText {
    long code;
    const char* name;
    const char* reason;
};
// The two texts are not always the same words: 300 is "Ambiguous" by name and "Multiple Choices"
// by reason, so neither can be derived from the other.
constexpr StatusText kStatus[] = {
    {100, "Continue", "Continue"},
    {101, "SwitchingProtocols", "Switching Protocols"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "NonAuthoritativeInformation", "Non-Authoritative Information"},
    {204, "NoContent", "No Content"},
    {205, "ResetContent", "Reset Content"},
    {206, "PartialContent", "Partial Content"},
    {300, "Ambiguous", "Multiple Choices"},
    {301, "Moved", "Moved Permanently"},
    {302, "Found", "Found"},
    {303, "RedirectMethod", "See Other"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {307, "RedirectKeepVerb", "Temporary Redirect"},
    {308, "PermanentRedirect", "Permanent Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Payload Too Large"},
    {414, "RequestUriTooLong", "URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Range Not Satisfiable"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
};
// Returns a pointer into the static table, valid for the life of the program, or null for an
// unlisted code, which callers must check.
const StatusText* Find(long code) {
    for (const auto& s : kStatus)
        if (s.code == code) return &s;
    return nullptr;
}
}  // namespace

std::string HttpStatusName(long status) {
    const StatusText* s = Find(status);
    // 404 gives "NotFound"; 299 has no row and gives "299".
    return s ? s->name : std::to_string(status);
}

std::string HttpReasonPhrase(long status) {
    const StatusText* s = Find(status);
    // Unlike the name, an unknown code gives an empty phrase rather than its number.
    return s ? s->reason : "";
}

}  // namespace engine
