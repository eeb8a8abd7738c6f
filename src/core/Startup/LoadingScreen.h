#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace Tolvern {

// The persistent loading overlay: one text line with the current step and its percentage.
// Every static operation does nothing while the screen's instance is missing or destroyed.
class LoadingScreen : public engine::Behaviour {
public:
    // The single text line of the screen (a label, not a bar).
    engine::Text* _prprogressBar = nullptr;

    static inline engine::Handle<LoadingScreen> _;

    // "{0} {1}%" with the percentage rounded to a whole number of at least two digits.
    static void UpdateInfo(const std::string& info, float progressPercent);
    static void Show();
    static void Hide();
    static void ShowPrprogressBar();
    static void HidePrprogressBar();

    // The text of the screen's line ("" without a screen).
    static std::string CurrentInfo();
    static bool IsShown();

protected:
    void Awake() override;
};

}  // namespace Tolvern
