/*
 * Runs the connectivity probe and hands its outcome to both the stored status and the caller's
 * callback.
 */
#include "platform/consent/NetworkStatusProvider.h"

#include "engine/net/HttpClient.h"

void NetworkStatusProvider::CheckConnection(std::function<void(InternetConnectionStatus)> onDone) {
    std::shared_ptr<InternetConnectionStatus> status = _status;
    // With no page to ask, the callback runs before this call returns, not later.
    if (_url.empty()) {
        *status = InternetConnectionStatus::NotConnected;
        if (onDone) onDone(*status);
        return;
    }
    engine::HttpClient::Head(
        _url,
        [status, onDone = std::move(onDone)](const engine::HttpResult& result) {
            // A 204 counts as connected, a 503 does not.
            const bool ok = result.responseCode >= 200 && result.responseCode < 300 && result.error.empty();
            *status = ok ? InternetConnectionStatus::Connected : InternetConnectionStatus::NotConnected;
            if (onDone) onDone(*status);
        },
        kTimeoutSeconds);
}
