#pragma once
// The hero-way bar of the result screen: the signed cup change of the match, the current item's
// fill growing to its new share, the next reward, the league badge, and the new cup total,
// saved at once. The menu's track takes the same cups in later (the stored
// "CupsToAddAfterMatch"). Without a hero way in the scene it keeps the running total of the
// saved record.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class BattlePassItem;

class LevelFinishBattlePass : public engine::Behaviour {
public:
    static constexpr float FillWidth = 241;

    // --- scene values
    engine::Image* _revardImage = nullptr;
    engine::GameObject* _checker = nullptr;
    engine::Image* _league = nullptr;
    engine::Text* _leagueText = nullptr;
    engine::Text* _cupText = nullptr;
    engine::Text* _cupIncreaseText = nullptr;
    engine::RectTransform* _fillImage = nullptr;
    engine::RectTransform* _fillShadowImage = nullptr;
    engine::GameObject* _upgradeIndicator = nullptr;
    engine::Text* _upgradeText = nullptr;
    engine::Text* _cupsToAdd = nullptr;
    engine::Animator* _leagueAnimator = nullptr;

    int CupToAddValue = 0;

    // Shows and saves the match's cups (may be negative); always true.
    bool CupToAdd(int cupToAdd);

    const std::string& ShownChange() const { return _shownChange; }
    int ShownTotal() const { return _shownTotal; }
    bool IsFillAnimation() const { return _isFillAnimation; }
    float TargetFillPercent() const { return _targetFillPercent; }
    // The league badge's animator state last asked for.
    const std::string& LeagueState() const { return _leagueState; }

protected:
    void Start() override;
    void Update() override;

private:
    void RememberItem();
    void ShowLeague(BattlePassItem* item, bool full);
    void SetRevard(BattlePassItem* item, bool full);
    void PlayLeague(const char* state);

    BattlePassItem* _battlePassItem = nullptr;
    float _targetFillPercent = 0;
    engine::Vector2 _nextItemToGetPosition;
    float _startFillPosition = 0;
    float _targetFillPosition = 0;
    float _time = 0;
    bool _isFillAnimation = false;
    bool _listening = false;
    std::string _shownChange;
    int _shownTotal = 0;
    std::string _leagueState;
};

}  // namespace Tolvern
