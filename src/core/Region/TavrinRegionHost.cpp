/*
 * Runs the region requests from a scene object, so an answer counts only while that object lives.
 * Ensure reuses the object through a static handle and builds another once the handle has gone
 * empty.
 */
#include "core/Region/TavrinRegionHost.h"

#include "core/Region/TavrinRegion.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"

namespace TavrinGeo {

engine::Handle<TavrinRegionHost> TavrinRegionHost::_host;

void TavrinRegionHost::StartRequest() {
    // The callback captures a handle instead of the bare pointer, because the component may be
    // destroyed before the answer arrives.
    engine::Handle<TavrinRegionHost> self(this);
    engine::HttpClient::Post(TavrinRegion::Url(), "", "", [self](const engine::HttpResult& result) {
        if (!self) return;  // the host's scene went away meanwhile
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
    if (!_host) _host = engine::GameObject::Create("TavrinRegion")->AddComponent<TavrinRegionHost>();
    return *_host;
}

bool TavrinRegionHost::Exists() {
    return static_cast<bool>(_host);
}

}  // namespace TavrinGeo
