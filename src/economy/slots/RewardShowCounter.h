#pragma once
// How often rewarded advertisements may be watched: three slots, each blocked for a minute
// after an advertisement; the slots and their server-time stamps are kept in the preferences,
// so the cool-downs survive a restart.
#include <array>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Text;
struct HttpResult;
}  // namespace engine

namespace Tolvern {

class RewardShow {
public:
    static inline const std::string TimeKey = "RewardShowCounter_Time";
    static inline const std::string TimerTimeKey = "RewardShowCounter_TimerTime";

    std::string StartLootboxTime;
    int TimerTime = 0;

    explicit RewardShow(int rewardIndex = 0) : _rewardIndex(rewardIndex) {}
    bool IsTimerStart() const { return TimerTime > 0; }
    bool IsCanShow() const { return TimerTime <= 0; }
    int RewardIndex() const { return _rewardIndex; }

    void ResetData() {
        StartLootboxTime.clear();
        TimerTime = 0;
    }
    void Save() const;
    void Load();
    // Re-bases the slot on the server time; false when its stamp does not parse.
    bool AbsenceTimeCalculate(const engine::DateTime& now, const std::string& format, int seconds);
    void DecreaseTime() { --TimerTime; }

private:
    int _rewardIndex;
};

class RewardShowCounter : public engine::Behaviour {
public:
    static inline const std::string Format = "dd/MM/yyyy HH:mm:ss";
    static constexpr int SecondsToResetTimer = 60;
    static constexpr int ShowCount = 3;

    engine::Event<> OnActivateReward;
    engine::Event<> OnBlockReward;
    engine::Event<> OnTimerDecrease;

    void Awake() override;

    bool IsCanWatchReward() const;
    int GetCountOfStartedTimerReward() const;
    int GetShowCount() const { return ShowCount; }
    void OnRewardWatched();
    void OnInternetEnable(const std::string& actualTimeString);
    std::string GetShortestTimerTime() const;
    int GetRewardIndexWithFreeTimer() const;
    void ResetRewards(int index);
    void ResetAll();
    void Save(int index);
    void Load();
    const RewardShow& Slot(int index) const { return _startLootboxTime[index]; }
    bool IsCountdownRunning() const { return _isCoroutineTimerStart; }

private:
    engine::IEnumerator Countdown();
    void StartCountdown();
    void RequestStamp(int index);

    std::array<RewardShow, 3> _startLootboxTime{RewardShow(0), RewardShow(1), RewardShow(2)};
    bool _isCoroutineTimerStart = false;
};

// A button that is usable only while the counter has a free slot.
class RewardButtonView : public engine::Behaviour {
public:
    RewardShowCounter* _rewardShowCounter = nullptr;
    engine::Button* _button = nullptr;
    void OnEnable() override;
    void OnDisable() override;
    void OnActivateButton();
    void OnDisableButton();

private:
    engine::EventToken _a = 0, _b = 0;
};

// The time until the next advertisement slot frees.
class RewardCounterTimerView : public engine::Behaviour {
public:
    RewardShowCounter* _rewardShowCounter = nullptr;
    engine::Text* _timerText = nullptr;
    void OnEnable() override;
    void OnDisable() override;
    void OnTimer();

private:
    engine::EventToken _t = 0;
};

}  // namespace Tolvern
