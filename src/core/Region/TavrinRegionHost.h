#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace TavrinGeo {

// The empty component the region requests run on. It lives in the active scene (it is not
// kept across loads): when that scene unloads, requests still running end without a callback
// and the next lookup makes a new host.
class TavrinRegionHost : public engine::Behaviour {
public:
    // Sends one request to the service; the answer reaches TavrinRegion on the main thread.
    void StartRequest();

    // The current host, made when missing.
    static TavrinRegionHost& Ensure();
    static bool Exists();

private:
    static engine::Handle<TavrinRegionHost> _host;
};

}  // namespace TavrinGeo
