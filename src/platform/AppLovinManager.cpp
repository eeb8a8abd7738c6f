#include "platform/AppLovinManager.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Tolvern {

AppLovinManager* AppLovinManager::Ad = nullptr;

void AppLovinManager::Awake() {
    Ad = this;
}

void AppLovinManager::OnDestroy() {
    // The static slot must never point at a freed manager.
    if (Ad == this) Ad = nullptr;
}

void AppLovinManager::Update() {
    _time += engine::Time::deltaTime();
}

void AppLovinManager::Initialize(std::function<void()> onInitialized) {
    _onInitialized = std::move(onInitialized);
    _isInitialized = true;
    _time = 0;
    engine::Object::DontDestroyOnLoad(gameObject());
}

}  // namespace Tolvern
