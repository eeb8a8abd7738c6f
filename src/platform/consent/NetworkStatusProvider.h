#pragma once
// The consent module's connectivity probe: a HEAD request to a well-known page, 5 s at most.
#include <functional>
#include <memory>
#include <string>

enum class InternetConnectionStatus { Unknown = 0, Connected = 1, NotConnected = 2 };

class NetworkStatusProvider {
public:
    static constexpr int kTimeoutSeconds = 5;
    explicit NetworkStatusProvider(std::string url) : _url(std::move(url)) {}

    InternetConnectionStatus ConnectionStatus() const { return *_status; }
    // Asks the page; the status becomes Connected on a success status, NotConnected on any
    // other answer or failure (a time-out too), and is handed to `onDone` on the main thread.
    void CheckConnection(std::function<void(InternetConnectionStatus)> onDone = nullptr);

private:
    std::string _url;
    // Shared with the request in flight, so a probe that outlives its answer stays safe.
    std::shared_ptr<InternetConnectionStatus> _status = std::make_shared<InternetConnectionStatus>();
};
