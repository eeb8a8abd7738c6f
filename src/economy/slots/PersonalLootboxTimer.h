#pragma once
// A loot-box slot's countdown: the seconds left to open its box, counted down once a second
// and shown, the server time at which it started (asked of the time service and kept in the
// slot's record), and the restore of the slot after the game was away.
#include <string>

#include "economy/IPersonalLootboxTimer.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"
#include "saves/TimeJSON.h"

namespace engine {
class Text;
struct HttpResult;
}  // namespace engine

namespace Tolvern {

class LootboxSlot;
class LootBoxInfoPanel;

class PersonalLootboxTimer : public engine::Behaviour, public IPersonalLootboxTimer {
public:
    // How many timers the player ever started.
    static inline const std::string StartTimerCountKey = "StartTimerCount";
    // The restore's fixed totals of a regular and of a short box.
    static constexpr int kRegularSeconds = 7200;
    static constexpr int kShortSeconds = 5;

    LootBoxInfoPanel* _lootBoxInfoPanel = nullptr;
    engine::Text* _timerText = nullptr;

    engine::Event<> OnTimerTick;

    void Awake() override;
    // The one-second steps run from here while the slot is shown, and from the slots' ticker
    // (on an object that stays active) while the menu is hidden.
    void Update() override { AdvanceTo(engine::Time::timeAsDouble()); }
    // Runs every one-second step due by `now` (scaled game time), keeping the grid of the start.
    void AdvanceTo(double now);

    // ---- what the saves read and call
    bool IsTimerActive() const override { return _isTimerActive; }
    bool IsOpen() const override;
    bool IsShortLootbox() const override;
    std::string TimerStartTime() const override { return _timerStartTime; }
    int SlotStateIndex() const override;
    int SlotBoxItemIndex() const override;
    void LoadTimer(const std::string& timerStartTime, bool isTimerActive, bool isShortLootbox) override;
    void AbsenceTime(float absenceSeconds, int lootboxStateIndex, int itemIndexID, bool isConnection) override;

    void SetIsTimerActive(bool value) { _isTimerActive = value; }
    float TimeInSeconds() const { return _timeInSeconds; }
    int TimeToOpen() const { return _timeToOpen; }
    void SetMaxTimerTime(int seconds) { _timeToOpen = seconds; }
    LootboxSlot* Slot() const { return _lootboxSlot; }
    float PecentToOpen() const;
    const std::string& TimeToOpenText() const { return _timeJSONString.TextTime; }
    std::string TimeToOpenInfoText() const { return _timeToOpen == kShortSeconds ? "5S" : "2H"; }
    bool IsTicking() const { return _isTicking; }

    void StartTimer(int timeInSecond, bool isAbsence);
    // The countdown has ended or the box is being opened: the slot goes Ready.
    void TimerPause();
    void DisableTimer();
    // Stops the one-second step and leaves the seconds left as they are.
    void StopTick();
    // A slot that empties forgets when its last box's timer started.
    void ClearTimerStartTime() { _timerStartTime.clear(); }
    // Developer tool: 5 s left.
    void DecreaseTimer() { _timeInSeconds = 5; }

    static int GetStartTimerCount();
    static void SetStartTimerCount(int count);
    static int StartTimerCount();

    // The one-second step.
    void Timer();

private:
    void ShowTime();
    void RequestStartTime();
    void OnStartTimeAnswer(const engine::HttpResult& result);
    void RetryStartTime();

    // A start time the time service did not give is asked for again while the timer runs, after
    // these pauses of unscaled seconds (the last one repeating). An answer to a later try is
    // taken back by the seconds between the start and that try, so the saved start is the first
    // start.
    static constexpr float kStartTimeRetrySeconds[] = {5, 15, 30, 60};
    double _startedAt = 0;      // unscaled time of the fresh start
    double _requestSentAt = 0;  // unscaled time the request now out was sent
    int _startTimeTries = 0;

    LootboxSlot* _lootboxSlot = nullptr;
    float _timeInSeconds = 0;
    Saves::TimeJSONString _timeJSONString;
    std::string _timerStartTime;
    int _timeToOpen = 0;
    bool _isTimerActive = false;
    bool _isTicking = false;
    double _nextTick = 0;  // game time of the next one-second step
    // Answers to a request made before the timer was stopped or restarted are not taken.
    int _requestGeneration = 0;
};

}  // namespace Tolvern
