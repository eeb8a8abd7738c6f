#pragma once
// What one HTTP exchange produced, in the runtime's terms.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResultKind {
    Success,              // a response below 400
    ConnectionError,      // no response: name resolution, connection, TLS, time-out, abort
    ProtocolError,        // a response with status >= 400 (its body is kept)
    DataProcessingError,  // a response whose body could not be decoded
};

struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

struct HttpResult {
    HttpResultKind result = HttpResultKind::ConnectionError;
    long responseCode = 0;  // 0 when nothing answered
    std::string body;
    HttpHeaders headers;  // repeated headers are joined with ", "
    // Empty on success; else "Cannot resolve destination host", "Cannot connect to destination
    // host", "Request timeout", "Unable to complete SSL connection", "HTTP/1.1 404 Not Found"...
    std::string error;
    std::string url;  // the address that answered, after redirects

    bool isSuccess() const { return result == HttpResultKind::Success; }
    // Empty when absent; the name is matched without regard to case.
    std::string GetResponseHeader(std::string_view name) const;
};

struct HttpRequest {
    std::string method = "GET";  // GET, POST, HEAD (others are passed through)
    std::string url;
    // Sent as given. Never logged: they may carry credentials.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;  // for a body; "application/x-www-form-urlencoded" when empty on POST
    int timeoutSeconds = 0;   // whole exchange, redirects included; 0 = no limit
    int redirectLimit = 32;
};

// The runtime's status names ("OK", "NotFound", "InternalServerError"); else the number.
std::string HttpStatusName(long status);
// The reason phrase of the status line ("Not Found"); empty when unknown.
std::string HttpReasonPhrase(long status);

}  // namespace engine
