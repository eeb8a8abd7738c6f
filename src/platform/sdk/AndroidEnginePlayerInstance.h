#pragma once
// The current Android activity, for calls into the channel's Java SDK: instance methods with up
// to five arguments (up to two when a result is asked for) and static methods of the
// activity's class with up to three. Java errors surface as engine::AndroidJavaException.
#include <memory>
#include <string>
#include <utility>

#include "engine/android/AndroidJava.h"

namespace Ravlo {

class AndroidEnginePlayerInstance {
public:
    static constexpr const char* kPlayerClass = "com.unity3d.player.UnityPlayer";

    AndroidEnginePlayerInstance()
        : _playerClass(std::make_shared<engine::AndroidJavaClass>(kPlayerClass)),
          _currentActivity(_playerClass->GetStatic<std::shared_ptr<engine::AndroidJavaObject>>("currentActivity")) {}

    template <class... A>
    void Call(const std::string& methodName, A&&... args) {
        static_assert(sizeof...(A) <= 5, "at most five arguments");
        _currentActivity->Call(methodName, std::forward<A>(args)...);
    }
    template <class R, class... A>
    R CallReturn(const std::string& methodName, A&&... args) {
        static_assert(sizeof...(A) <= 2, "at most two arguments");
        return _currentActivity->CallResult<R>(methodName, std::forward<A>(args)...);
    }
    template <class... A>
    void CallStatic(const std::string& methodName, A&&... args) {
        static_assert(sizeof...(A) <= 3, "at most three arguments");
        engine::AndroidJavaClass(_currentActivity->className()).CallStatic(methodName, std::forward<A>(args)...);
    }

    const std::shared_ptr<engine::AndroidJavaObject>& currentActivity() const { return _currentActivity; }

private:
    std::shared_ptr<engine::AndroidJavaClass> _playerClass;
    std::shared_ptr<engine::AndroidJavaObject> _currentActivity;
};

}  // namespace Ravlo
