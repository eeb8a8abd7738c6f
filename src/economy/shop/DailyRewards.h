#pragma once
// The two small daily offers of the menu. The watch-advertisement panel holds three rewards,
// each claimable once per calendar day of the device by watching a rewarded advertisement:
// 50 cards of a random owned gun, 600 coins, one free large box (spent by the shop's large-box
// card). A dot on its menu button says something is still unclaimed today. The daily offer
// panel opens the large box at once.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
}  // namespace engine

namespace Tolvern {

class CardShooter;
class NotRepeatableItemContainer;
class SkinController;
class SoundHolder;

class WatchAdRewardPanel : public engine::Behaviour {
public:
    static constexpr int itemCount = 3;
    static constexpr int GunCardsIndex = 0, CoinsIndex = 1, LargeBoxIndex = 2;
    static constexpr int GunCards = 50;
    static constexpr int Coins = 600;

    engine::Button* _btnClose = nullptr;
    std::vector<engine::Button*> _btnAdGets;    // by reward index
    std::vector<engine::GameObject*> _objFinish;  // by reward index
    SkinController* _skinController = nullptr;
    NotRepeatableItemContainer* _notRepeatableItemContainer = nullptr;
    CardShooter* _cardShooter = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    engine::Event<> UpdateAction;

    // "Watch_Ad_Reward_" followed by the reward index.
    static std::string RewardKey(int index);
    static bool IsClaimed(int index);

    void Refresh();
    // Asks for a rewarded video; a watched one grants reward `index` (once a day).
    void OnAdGet(int index);
    // The grant of a watched video (the claim mark is stored before the reward is given).
    void Grant(int index);
    void GetRandomGun();
    void GetMoney();
    void OnClose();
    void SetCanvasEnabled(bool active);

protected:
    void Awake() override;
    void OnEnable() override;
};

// The menu button of the panel: the day change and the notification dot.
class WatchAdUpgrade : public engine::Behaviour {
public:
    static constexpr const char* LastSaveTimeKey = "LastSaveTime";
    // Kept only while the device clock stands before the day of the last claims.
    static constexpr const char* LatestDayKey = "LastSaveTimeLatest";

    engine::GameObject* _redPoint = nullptr;
    WatchAdRewardPanel* _panel = nullptr;
    engine::Button* _btnOpen = nullptr;
    float _maxTime = 180;
    float _dTime = 0;

    void OpenPanel();
    // The day change by the device's local date.
    void UpdateState();
    void UpdateState(const engine::DateTime& today);
    void UpdateRedPoint();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

namespace DailyOffers {

class DailyRewardItem : public engine::Behaviour {
public:
    SoundHolder* _soundHolder = nullptr;
    engine::Button* _getButton = nullptr;
    engine::Event<> OnGetClickAction;

    void OnGetClick();

protected:
    void Awake() override;
};

class DailyRewardPanel : public engine::Behaviour {
public:
    DailyRewardItem* _dailyRewardItem = nullptr;

    void OnPanelOpen();
    void OnPanelClose();

protected:
    void Awake() override;
};

}  // namespace DailyOffers

}  // namespace Tolvern
