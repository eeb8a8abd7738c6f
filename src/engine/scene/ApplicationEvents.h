#pragma once
// Application pause, focus and quit as the platform would send them; tests inject them. No
// events are sent at start-up. Pause and focus go to every behaviour on an active object.
namespace engine {

class ApplicationEvents {
public:
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    // focus(false), then pause(true).
    static void GoToBackground();
    // pause(false), then focus(true).
    static void ReturnToForeground();
    // OnApplicationQuit everywhere, then every object is destroyed (with its callbacks).
    static void Quit();
};

}  // namespace engine
