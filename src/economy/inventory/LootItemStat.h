#pragma once
// A stat row of the weapon preview: a bar of the damage by level (in laps of five steps) or of
// a fixed class (range, accuracy, reload or speed), with an arrow while an upgrade is possible.
#include <memory>
#include <utility>

#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace Tolvern {

namespace Helper {
class Progressbar;
}
class GunSO;
class JumpingImage;

enum class StatsType : int { Damage = 0, Range = 1, Accuracy = 2, Speed = 3, Reload = 4 };

class LootItemStatView : public engine::Behaviour {
public:
    // Out of line: the animations' types stay in the source.
    LootItemStatView();
    ~LootItemStatView() override;

    Helper::Progressbar* _fillbar = nullptr;
    engine::RectTransform* _upgradeArrow = nullptr;

    void OnSetLoot(float actual, float next, int group, bool isOpen, GunSO* gun, bool isStatic);
    void OnNextLevelUpgrade(float actual, float next);
    void SetUpgradeActivness(bool active);

protected:
    void Awake() override;
    // Takes its jump out of the runner.
    void OnDestroy() override;

private:
    std::unique_ptr<JumpingImage> _jumpingImageAnimation;
};

class LootItemStat : public engine::Behaviour {
public:
    static constexpr float _progressionAdd = 0.2f;

    Helper::Progressbar* _fillbar = nullptr;
    StatsType _statsType = StatsType::Damage;
    bool _isStaticStats = false;
    LootItemStatView* _lootItemStatsView = nullptr;

    void OnSetLoot(GunSO* gun, bool isOpen);
    // The gun item's upgrade callback (level rows).
    void OnUpgrade();
    void OnUnselectLoot();
    void CheckIsCanUpgrade(bool can);

    float StaticStatsValue(const GunSO* gun) const;
    static int RoundToProgressView(float value);
    // (progress, lap) of a level row.
    static std::pair<float, int> GetProgressionAndGroupID(int level, int start);

    GunSO* Gun() const { return _gunSO; }
    float Value() const { return _value; }
    float NextValue() const { return _nextValue; }
    // Whether this row is the gun item's upgrade callback.
    bool IsWatchingGun() const { return _watching; }

    ~LootItemStat() override;

protected:
    void Awake() override;

private:
    LootItemStatView* View();

    GunSO* _gunSO = nullptr;
    float _value = 0, _nextValue = 0;
    bool _watching = false;
};

}  // namespace Tolvern
