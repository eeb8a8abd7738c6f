#pragma once
#include <memory>

namespace TavrinGeo {

// What the region requests run on. Requests started on a host that has gone since (its scene
// unloaded) end without a callback.
class TavrinRegionHost {
public:
    TavrinRegionHost();
    ~TavrinRegionHost();
    TavrinRegionHost(const TavrinRegionHost&) = delete;
    TavrinRegionHost& operator=(const TavrinRegionHost&) = delete;

    // Sends one request to the service; the answer reaches TavrinRegion on the main thread.
    void StartRequest();

    // The current host, made when missing.
    static TavrinRegionHost& Ensure();
    static bool Exists();
    // Ends the host as its scene's unload does: pending requests are dropped.
    static void Destroy();

private:
    std::shared_ptr<bool> _alive;
};

}  // namespace TavrinGeo
