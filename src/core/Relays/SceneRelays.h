#pragma once
// Small components that scenes use to connect events and objects without code of their own:
// the game clock's connectivity as scene events, a timed hide, a scene added on creation, and a
// developer probe of the screen keep-on flag through the Java bridge.
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace Tolvern {

class GameTimeObserver : public engine::Behaviour {
public:
    engine::SceneEvent<std::string> _onInternetEnable;
    engine::SceneEvent<> _onInternetDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _enable{}, _disable{};
};

// Hides its own object _timeout seconds (scaled) after each enabling, then raises _onTimeout.
class TimeOutHandler : public engine::Behaviour {
public:
    float _timeout = 0;
    engine::SceneEvent<> _onTimeout;
    float _currentTime = 0;

protected:
    void OnEnable() override { _currentTime = _timeout; }
    void Update() override;
};

// Adds the scene at _sceneName when created; nothing waits for it.
class LoadAddScene : public engine::Behaviour {
public:
    std::string _sceneName;

protected:
    void Awake() override;
};

class ITest {
public:
    virtual ~ITest() = default;
    virtual std::string Name() const = 0;
};
class TestClass : public ITest {
public:
    std::string Name() const override { return "TestClass"; }
};
class TestClass02 : public ITest {
public:
    std::string Name() const override { return "TestClass02"; }
};

class TestNeverSleep : public engine::Behaviour {
public:
    static constexpr int FLAG_KEEP_SCREEN_ON = 128;
    static constexpr const char* kProbeText = "TestNeverSleep: message from the Java side";
    engine::Text* text = nullptr;

    void NeverSleep();
    void JavaMessage(const std::string& msg);
    void SendActivityReference(const std::string& packageName);

    // Makes JavaMessage reachable as a named message (the Java side's way back in).
    static void RegisterMessages();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace Tolvern
