/*
 * Warms a list of named shader collections in turn and calls back once at the end. LoadShaders
 * starts the first, and Update moves on whenever the current one reports warm. With warm-up
 * switched off or an empty list, the callback runs inside LoadShaders.
 */
#include "core/Startup/ShadersLoader.h"

#include "engine/render/ShaderVariantCollection.h"
#include "engine/storage/Resources.h"

namespace Tolvern {

void ShadersLoader::LoadShaders(std::function<void()> onShadersLoaded) {
    _onShadersLoaded = std::move(onShadersLoaded);
    if (!_preWarm) {
        if (_onShadersLoaded) _onShadersLoaded();
        return;
    }
    _collectionsCount = static_cast<int>(_collectionsName.size());
    _currentIndex = 0;
    if (_collectionsCount == 0) {
        if (_onShadersLoaded) _onShadersLoaded();
        return;
    }
    WarmCurrent();
    _isPrewarming = true;
}

void ShadersLoader::WarmCurrent() {
    _collection = engine::Resources::Load<engine::ShaderVariantCollection>(_collectionsName[_currentIndex]);
    if (_collection) _collection->WarmUp();
}

void ShadersLoader::Update() {
    if (!_isPrewarming) return;
    // A name that loaded nothing leaves _collection null; the test lets it through, so the entry
    // is skipped and does not stall the list.
    if (_collection && !_collection->isWarmedUp()) return;
    // Unloading is the resources' business; dropping our reference is all that is ours.
    _collection.reset();
    ++_currentIndex;
    if (_currentIndex < _collectionsCount) {
        WarmCurrent();
        return;
    }
    // Cleared before the callback, so a callback that calls LoadShaders again can set it anew.
    _isPrewarming = false;
    if (_onShadersLoaded) _onShadersLoaded();
}

}  // namespace Tolvern
