/*
 * Connects the game's advertisement interface to the current manager, and provides a dummy that
 * answers from its own switches. AppLovinAD forwards at once, so a callback may run before the
 * show call returns; DebugDummyAD posts its callbacks to the main thread instead.
 */
#include "platform/AppLovinAD.h"

#include <exception>

#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/tasks/MainThread.h"
#include "platform/AppLovinManager.h"

namespace Tolvern {

void AppLovinAD::Awake() { Game::Ad = this; }

void AppLovinAD::OnDestroy() {
    // A newer instance may have taken the slot already, so only its present holder clears it.
    if (Game::Ad == this) Game::Ad = nullptr;
}

bool AppLovinAD::IsRewardReady() { return AppLovinManager::IsRewardReady(); }
bool AppLovinAD::IsInterstitialReady() { return AppLovinManager::IsInterstitialReady(); }

void AppLovinAD::ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) {
    if (AppLovinManager::Ad) AppLovinManager::Ad->ShowRewardedAd(std::move(onRewardComplete), placement);
    else if (onRewardComplete) onRewardComplete(false);
}

void AppLovinAD::ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) {
    // Without a manager the callback is not run, so callers cannot count on it.
    if (AppLovinManager::Ad) AppLovinManager::Ad->ShowInterstitial(placement, std::move(onInterstitialComplete));
}

namespace {
// On the main thread's next update; a failure of the callback is logged, never thrown back.
void Later(std::function<void()> call) {
    engine::MainThread::Post([call = std::move(call)] {
        try {
            call();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    });
}
}  // namespace

void DebugDummyAD::ShowRewardedAd(const std::string&, std::function<void(bool)> onRewardComplete) {
    // The switch is copied at the request; changing _watched before the callback runs does not
    // alter this answer.
    if (onRewardComplete) Later([cb = std::move(onRewardComplete), watched = _watched] { cb(watched); });
}

void DebugDummyAD::ShowInterstitial(const std::string&, std::function<void()> onInterstitialComplete) {
    if (onInterstitialComplete) Later(std::move(onInterstitialComplete));
}

}  // namespace Tolvern
