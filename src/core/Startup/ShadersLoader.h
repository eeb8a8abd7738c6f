#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class ShaderVariantCollection;
}

namespace Tolvern {

// An alternative warm-up of collections named in the application's resources, one per frame
// once the previous one reports warm. Nothing in the start-up starts it.
class ShadersLoader : public engine::Behaviour {
public:
    std::vector<std::string> _collectionsName;
    std::shared_ptr<engine::ShaderVariantCollection> _collection;
    int _collectionsCount = 0;
    int _currentIndex = 0;
    bool _isPrewarming = false;
    std::function<void()> _onShadersLoaded;
    bool _preWarm = false;

    void LoadShaders(std::function<void()> onShadersLoaded);

protected:
    void Update() override;

private:
    void WarmCurrent();
};

}  // namespace Tolvern
