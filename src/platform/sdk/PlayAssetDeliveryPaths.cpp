/*
 * Works out the asset load and build paths on first use and caches them in static strings, where
 * an empty string means not yet computed. The load path depends on the channel at that first call,
 * so a later channel change has no effect until ResetStatics clears the cache.
 */
#include "platform/sdk/PlayAssetDeliveryPaths.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Application.h"
#include "platform/sdk/AppConfig.h"

namespace Ravlo {

const std::string& PlayAssetDeliveryPaths::RuntimePathRoot() {
    if (_runtimePathRoot.empty()) _runtimePathRoot = engine::Application::persistentDataPath() + "/pad_assets";
    return _runtimePathRoot;
}

const std::string& PlayAssetDeliveryPaths::RuntimePath() {
    if (_runtimePath.empty()) {
        const AppChannel channel = AppConfig::CHANNEL();
        // These channels load from the unpacked packs: with a data folder of "/data" the path is
        // "/data/pad_assets/aa". The others use the addressable system's own path.
        if (channel == AppChannel::LodGoogle || channel == AppChannel::Google_Log_SDK || channel == AppChannel::EasySdk)
            _runtimePath = RuntimePathRoot() + "/aa";
        else
            _runtimePath = GetAddressablesDefaultRuntimePath();
    }
    return _runtimePath;
}

const std::string& PlayAssetDeliveryPaths::BuildPath() {
    if (_buildPath.empty()) _buildPath = GetAddressablesDefaultBuildPath();
    return _buildPath;
}

std::string PlayAssetDeliveryPaths::GetAddressablesDefaultRuntimePath() { return engine::Addressables::RuntimePath(); }

std::string PlayAssetDeliveryPaths::GetAddressablesDefaultBuildPath() { return engine::Addressables::BuildPath(); }

const engine::TypeInfo* PlayAssetDeliveryPaths::GetTyp(const std::string& fullName) {
    return engine::TypeRegistry::FindByName(fullName);
}

// The getters return references to these strings, so a caller still holding one sees it turn empty
// here.
void PlayAssetDeliveryPaths::ResetStatics() {
    _runtimePathRoot.clear();
    _runtimePath.clear();
    _buildPath.clear();
}

}  // namespace Ravlo
