#pragma once
// A tap target (not a press-and-drag) that opens the shop on its weapon tab.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace Tolvern {

class MainMenuController;
class SoundHolder;

class ClickScript : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kTapSeconds = 0.1f;
    SoundHolder* _soundHolder = nullptr;
    MainMenuController* _mainMenuController = nullptr;
    // Selects the shop's weapon tab.
    std::function<void()> _openWeaponTab;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool _isClick = false;
};

}  // namespace Tolvern
