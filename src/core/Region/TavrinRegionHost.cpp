#include "core/Region/TavrinRegionHost.h"

#include "core/Region/TavrinRegion.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"

namespace TavrinGeo {

namespace {
std::unique_ptr<TavrinRegionHost>& Current() {
    static std::unique_ptr<TavrinRegionHost> host;
    return host;
}
}  // namespace

TavrinRegionHost::TavrinRegionHost() : _alive(std::make_shared<bool>(true)) {}

TavrinRegionHost::~TavrinRegionHost() { *_alive = false; }

void TavrinRegionHost::StartRequest() {
    std::weak_ptr<bool> alive = _alive;
    engine::HttpClient::Post(TavrinRegion::Url(), "", "", [alive](const engine::HttpResult& result) {
        auto host = alive.lock();
        if (!host || !*host) return;
        if (!result.isSuccess()) {
            // No time-out and no retry: the caller keeps its defaults.
            engine::Debug::LogWarning("TavrinRegion: the geo-IP request failed (" + result.error +
                                      "), region unknown");
            return;
        }
        TavrinRegion::OnAnswer(result.body);
    });
}

TavrinRegionHost& TavrinRegionHost::Ensure() {
    if (!Current()) Current() = std::make_unique<TavrinRegionHost>();
    return *Current();
}

bool TavrinRegionHost::Exists() { return Current() != nullptr; }

void TavrinRegionHost::Destroy() { Current().reset(); }

}  // namespace TavrinGeo
