#pragma once
// The player's name label in the main menu, and the size of the character picture by screen
// height.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class SettingsMenu;

class AdaptiveCharacterUIScaler {
public:
    AdaptiveCharacterUIScaler(engine::RectTransform* mainCharacterRect, engine::CanvasScaler* canvasScaler)
        : _mainCharacterRect(mainCharacterRect), _canvasScaler(canvasScaler) {}
    // The picture becomes a square whose side is its width times the canvas height over the
    // scaler's reference height.
    void SetCharacterByScreenSize();

private:
    engine::RectTransform* _mainCharacterRect;
    engine::CanvasScaler* _canvasScaler;
    engine::Vector2 _canvasSizeDelta;
    engine::Vector2 _imageSizeDelta;
    engine::Vector2 _canvasDiff;
};

class MainMenuPlayerInfo : public engine::Behaviour {
public:
    SettingsMenu* _settingsMenu = nullptr;
    engine::Text* _nickNameText = nullptr;
    engine::CanvasScaler* _canvasScaler = nullptr;
    engine::RectTransform* _mainCharacterRect = nullptr;

    void SetPlayerNickname(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AdaptiveCharacterUIScaler> _adaptiveCharacterUIScaler;
};

}  // namespace Tolvern
