/*
 * Implements small components that are driven by the engine's lifecycle calls and do not depend on
 * one another. GameTimeObserver forwards static game-time events to scene events while it is
 * enabled, TimeOutHandler counts frame time down, and LoadAddScene starts an additive load.
 * TestNeverSleep sets the sleep and background options, logs changes of state and goes through the
 * Android Java bridge to message the scene and change a window flag.
 */
#include "core/Relays/SceneRelays.h"

#include <memory>

#include "engine/android/AndroidJava.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SendMessage.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/Application.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "saves/GameTime.h"

namespace Tolvern {

void GameTimeObserver::OnEnable() {
    // The events are static and can outlive this component, so the handlers hold a handle and do
    // nothing once it is gone. The tokens are kept because OnDisable needs them to unsubscribe.
    engine::Handle<GameTimeObserver> self(this);
    _enable = Saves::GameTime::OnInternetEnable.Add([self](std::string time) {
        if (self) self->_onInternetEnable.Invoke(time);
    });
    _disable = Saves::GameTime::OnInternetDisable.Add([self] {
        if (self) self->_onInternetDisable.Invoke();
    });
}

void GameTimeObserver::OnDisable() {
    Saves::GameTime::OnInternetEnable.Remove(_enable);
    Saves::GameTime::OnInternetDisable.Remove(_disable);
    _enable = _disable = 0;
}

void TimeOutHandler::Update() {
    // With a _timeout of 0.5 and frames of 0.2 seconds the rest goes 0.3, 0.1, -0.1, so it fires
    // in the third frame. A _timeout of 0 fires in the first.
    _currentTime -= engine::Time::deltaTime();
    if (_currentTime > 0) return;
    // Hiding comes before the event, so a listener may enable the object again and restart the
    // countdown; the other way round, the hide would undo that.
    gameObject()->SetActive(false);
    _onTimeout.Invoke();
}

void LoadAddScene::Awake() {
    engine::Addressables::LoadSceneAsync(_sceneName, engine::LoadSceneMode::Additive, true, 100);
}

void TestNeverSleep::RegisterMessages() {
    // The name has to match the method string that NeverSleep passes to UnitySendMessage, which
    // looks its target up by text.
    engine::MessageRegistry::Register<TestNeverSleep>("JavaMessage", &TestNeverSleep::JavaMessage);
}

void TestNeverSleep::Awake() {
    engine::Application::sleepTimeout = -1;
    engine::Application::runInBackground = true;
}

void TestNeverSleep::Update() {
    // Awake sets -1, so a line appears here in every frame in which something else has changed the
    // value.
    if (engine::Application::sleepTimeout != -1)
        engine::Debug::Log(engine::Format("sleepTimeout {0}", engine::Application::sleepTimeout));
}

void TestNeverSleep::OnApplicationPause(bool paused) {
    engine::Debug::Log(engine::Format("Pause {0}", paused));
}

void TestNeverSleep::OnApplicationFocus(bool focused) {
    engine::Debug::Log(engine::Format("Focus {0}", focused));
}

void TestNeverSleep::JavaMessage(const std::string& msg) {
    engine::Debug::LogError(msg);
}

void TestNeverSleep::NeverSleep() {
    engine::AndroidJNIHelper::debug = true;
    engine::AndroidJavaClass player("com.unity3d.player.UnityPlayer");
    player.CallStatic("UnitySendMessage", std::string("Controllers"), std::string("JavaMessage"),
                      std::string(kProbeText));
    auto activity = player.GetStatic<std::shared_ptr<engine::AndroidJavaObject>>("currentActivity");
    auto window = activity->Call<std::shared_ptr<engine::AndroidJavaObject>>("getWindow");
    auto attributes = window->Call<std::shared_ptr<engine::AndroidJavaObject>>("getAttributes");
    std::string shown = text ? text->text() : std::string();
    // The flags are read before and after addFlags from the same attributes object, so the two
    // lines show whether bit 128 came on: a first value of 0 should be followed by 128. Text
    // already on the label is kept in front.
    shown += engine::Format("flags {0}\r\n", attributes->Get<int>("flags"));
    window->Call("addFlags", FLAG_KEEP_SCREEN_ON);
    shown += engine::Format("flags {0}\r\n", attributes->Get<int>("flags"));
    if (text) text->SetText(shown);
    // The Java objects are released explicitly, in the reverse of the order in which they were
    // obtained.
    attributes->Dispose();
    window->Dispose();
    activity->Dispose();
    player.Dispose();
}

void TestNeverSleep::SendActivityReference(const std::string&) {
    engine::AndroidJavaClass player("com.unity3d.player.UnityPlayer");
    auto activity = player.GetStatic<std::shared_ptr<engine::AndroidJavaObject>>("currentActivity");
    auto context = activity->Call<std::shared_ptr<engine::AndroidJavaObject>>("getApplicationContext");
    engine::Debug::Log(context->Call<std::string>("toString"));
    context->Dispose();
    activity->Dispose();
}

}  // namespace Tolvern
