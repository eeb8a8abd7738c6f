#pragma once
// The country list of the settings window: one flag slot per country offered; the chosen one
// carries the check mark and heads the list. Choosing a country also sets the language.
#include <string>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Tolvern {

class CountryMenu;

class FlagSlot : public engine::Behaviour {
public:
    engine::Image* _flagImage = nullptr;
    // Lower-case country code.
    std::string CountryCode;
    CountryMenu* _countryMenu = nullptr;
    engine::RectTransform* _rect = nullptr;

    engine::Image* FlagImage() const { return _flagImage; }
    engine::RectTransform* Rect() const { return _rect; }
    // Scene-wired to the slot's button.
    void OnClick();
};

// Scene data only: the slots and pictures the flag list was filled from.
class FlagsFill : public engine::Behaviour {
public:
    std::vector<FlagSlot*> Slots;
    std::vector<const engine::Sprite*> Flags;
    FlagSlot* _slot = nullptr;
    engine::Image* _image = nullptr;
};

class CountryMenu : public engine::Behaviour {
public:
    // --- scene values
    std::vector<FlagSlot*> _slots;
    engine::RectTransform* _checkTransform = nullptr;
    engine::Vector2 _checkPosition{0, 0};
    engine::Button* _exitButton = nullptr;
    engine::RectTransform* _rect = nullptr;
    float _animationSpeed = 4;
    engine::Vector3 _openScale{1.1f, 1.1f, 1};

    engine::Button* ExitButton() const { return _exitButton; }
    const std::string& CurrentCountry() const { return _currentCountry; }
    FlagSlot* CurrentSlot() const { return _currentSlot; }
    bool IsOpening() const { return _isOpening; }
    bool IsClosing() const { return _isClosing; }

    // Builds the code → slot table; a second slot with a code already taken is logged and
    // left out.
    void Initialize();
    void OpenMenu();
    // Stores the chosen code (with saving) and closes animated.
    void CloseMenu();
    void OnSlotSelected(FlagSlot* slot);

protected:
    void Update() override;

private:
    // The slot of a code, or null (a code the list does not offer, "default" before the region
    // is known); the miss is logged once per code.
    FlagSlot* SlotOf(const std::string& code);
    void MarkSlot(FlagSlot* slot);
    void ApplyScale(float k);

    engine::Dictionary<std::string, FlagSlot*> _slotsDictionary;
    FlagSlot* _currentSlot = nullptr;
    std::string _currentCountry;
    std::string _reportedMiss;
    bool _isOpening = false;
    bool _isClosing = false;
    float _time = 0;
};

}  // namespace Tolvern
