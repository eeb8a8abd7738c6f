#pragma once
// The device's network reachability as the runtime reports it. There is no radio here: the
// value is set by the runner or a test and read by the game; LAN by default.
#include <atomic>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    static NetworkReachability Get() { return value_.load(); }
    static void Set(NetworkReachability value) { value_.store(value); }
    static void Reset() { Set(NetworkReachability::ReachableViaLocalAreaNetwork); }

private:
    static inline std::atomic<NetworkReachability> value_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace engine
