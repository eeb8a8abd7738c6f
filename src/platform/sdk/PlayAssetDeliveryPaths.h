#pragma once
// The load and build paths the addressable asset system's path settings read by name. In the
// channels whose asset packs come from the Android delivery service, the content is loaded
// from the folder the packs are unpacked into.
#include <string>
namespace engine { struct TypeInfo; }

namespace Ravlo {

class PlayAssetDeliveryPaths {
public:
    // The persistent data folder followed by "/pad_assets", fixed at the first use.
    static const std::string& RuntimePathRoot();
    // Computed at the first call and kept for the run.
    static const std::string& RuntimePath();
    static const std::string& BuildPath();

    static std::string GetAddressablesDefaultRuntimePath();
    static std::string GetAddressablesDefaultBuildPath();
    // The type registered under that full name, or null.
    static const engine::TypeInfo* GetTyp(const std::string& fullName);

    static void ResetStatics();

private:
    static inline std::string _runtimePathRoot;
    static inline std::string _runtimePath;
    static inline std::string _buildPath;
};

}  // namespace Ravlo
