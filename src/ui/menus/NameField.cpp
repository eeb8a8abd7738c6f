#include "ui/NameField.h"

#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "platform/QNSDKManager.h"

namespace Tolvern {

void NameField::ShowNameField(std::function<void()> onEnterDone) {
    engine::Debug::Log("ShowNameField");
    _onEnterDone = std::move(onEnterDone);
    if (_camera) _camera->SetActive(true);
    if (_canvas) _canvas->SetActive(true);
}

void NameField::OkButtonClicked() {
    // The stored name is the fixed one, as the settings window stores it.
    GameSettings::SetName("玩家", true);
    _isNameChanged = true;
    // Taken out first: the callback may show the prompt again.
    std::function<void()> done = std::move(_onEnterDone);
    _onEnterDone = nullptr;
    if (done) done();
    if (_camera) _camera->SetActive(false);
    if (_canvas) _canvas->SetActive(false);
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("");
}

}  // namespace Tolvern
