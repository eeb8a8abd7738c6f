#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The in-match settings button and its window. Until the window's toggles exist, closing it
// applies nothing; it reports the close with the place "level".
class LevelSettings : public engine::Behaviour {
public:
    static constexpr const char* kPlace = "level";

    void EnableIcon(bool show) { _isIconShown = show; }
    void OpenWindow();
    void Open() { OpenWindow(); }
    // Closes the window when it is open.
    void CloseWindow();

    bool IsIconShown() const { return _isIconShown; }
    bool IsWindowOpen() const { return _isWindowOpen; }
    bool IsOpened() const { return _isWindowOpen; }

private:
    bool _isIconShown = false;
    bool _isWindowOpen = false;
};

}  // namespace Tolvern
