/*
 * Shows the player's name and fits the character picture to the canvas. The name comes from the
 * settings at Start and afterwards from the settings menu's OnEditNameDone event. Start also
 * builds the scaler and runs it once.
 */
#include "ui/menus/MainMenuPlayerInfo.h"

#include "core/GameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/SettingsMenu.h"

namespace Tolvern {

void AdaptiveCharacterUIScaler::SetCharacterByScreenSize() {
    if (!_mainCharacterRect || !_canvasScaler) return;
    _imageSizeDelta = _mainCharacterRect->sizeDelta;
    auto* canvasRect = _canvasScaler->gameObject()->GetComponent<engine::RectTransform>();
    _canvasSizeDelta = canvasRect ? canvasRect->rect().size() : engine::Vector2(0, 0);
    const engine::Vector2 reference = _canvasScaler->referenceResolution;
    // A reference size of 0 gives a factor of 0 instead of a division by zero.
    _canvasDiff = {reference.x != 0 ? _canvasSizeDelta.x / reference.x : 0,
                   reference.y != 0 ? _canvasSizeDelta.y / reference.y : 0};
    // Only the height factor counts: a width of 400 on a canvas 960 high with a reference height
    // of 640 gives 1.5 * 400 = 600. The result becomes the new width, so a second call would scale
    // it again.
    const float side = _canvasDiff.y * _mainCharacterRect->sizeDelta.x;
    _mainCharacterRect->sizeDelta = {side, side};
}

void MainMenuPlayerInfo::Awake() {
    if (_settingsMenu) _settingsMenu->OnEditNameDone.Add(this, &MainMenuPlayerInfo::SetPlayerNickname);
}

void MainMenuPlayerInfo::OnDestroy() {
    // Must mirror Awake, or the event would keep calling a destroyed object.
    if (_settingsMenu) _settingsMenu->OnEditNameDone.Remove(this, &MainMenuPlayerInfo::SetPlayerNickname);
}

void MainMenuPlayerInfo::Start() {
    SetPlayerNickname(GameSettings::Name());
    _adaptiveCharacterUIScaler = std::make_unique<AdaptiveCharacterUIScaler>(_mainCharacterRect, _canvasScaler);
    _adaptiveCharacterUIScaler->SetCharacterByScreenSize();
}

void MainMenuPlayerInfo::SetPlayerNickname(const std::string& name) {
    if (_nickNameText) _nickNameText->SetText(name);
}

}  // namespace Tolvern
