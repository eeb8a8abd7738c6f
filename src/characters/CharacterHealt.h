#pragma once
#include "characters/IHealth.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class InfoBar;

// A character's health jar. Drain and Fill keep 0 <= current <= maximum; SetMaxHealth leaves
// the current value alone, so after lowering the maximum it may stand above it until the
// next SetCurrent01, Fill or Drain. An amount that is not a finite number is refused with a
// warning (it would leave a fraction that never reads as dead).
class CharacterHealt : public engine::Behaviour, public virtual IHealth {
public:
    float _maxHealth = 300;
    float _currentHealth = 0;
    InfoBar* _healthBar = nullptr;              // template
    engine::SceneEvent<float> _onAmountChanged;  // template; not raised here

    engine::Event<> _onFilledUp;
    engine::Event<float> _onChanged;
    engine::Event<> _onDrainedDown;

    void Fill(float byAmount) override;
    void Drain(float byAmount) override;
    void SetCurrent01(float current) override;
    void SetMaxHealth(int maxHealth) override;
    void SetCurrentHealth(float addHealth) override;
    float MaxHealth() override { return _maxHealth; }
    float Current01() override { return _currentHealth / _maxHealth; }
    void IncreaseMaxHealthByPercent(float percent);
    float CurrentHealth() const { return _currentHealth; }
    bool HealthIsZero() const { return _currentHealth <= 1; }

    engine::Event<>& OnFilledUp() override { return _onFilledUp; }
    engine::Event<float>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnDrainedDown() override { return _onDrainedDown; }

private:
    void ResetUI();
};

}  // namespace Tolvern
