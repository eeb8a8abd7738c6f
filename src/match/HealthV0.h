#pragma once
#include "characters/IHealth.h"

namespace Tolvern {

// A tower's health: a 0..1 fill of a maximum in health units. Events report changes in health
// units (positive for a fill, negative for a drain).
class HealthV0 : public IHealth {
public:
    HealthV0(float currentHp01, float maxHp) : _fillAmount01(currentHp01), _maxHealth(maxHp) {}

    void Fill(float byAmount) override;
    void Drain(float byAmount) override;
    // Sets the fill without a change report; reaching exactly full still reports it.
    void SetCurrent01(float current) override;
    void SetMaxHealth(int maxHealth) override { _maxHealth = static_cast<float>(maxHealth); }
    // Tower health is only filled and drained.
    void SetCurrentHealth(float addHealth) override {}
    float MaxHealth() override { return _maxHealth; }
    void SetMaxHealth(float maxHealth) { _maxHealth = maxHealth; }
    float Current01() override { return _fillAmount01; }
    // Full again without any report: a tower standing up anew is not a repair.
    void Restore() { _fillAmount01 = 1.0f; }

    engine::Event<>& OnFilledUp() override { return _onFilledUp; }
    engine::Event<float>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnDrainedDown() override { return _onDrainedDown; }

private:
    float _fillAmount01;
    float _maxHealth;
    engine::Event<> _onFilledUp;
    engine::Event<> _onDrainedDown;
    engine::Event<float> _onChanged;
};

// A health kept in health units; nothing in the game makes one yet.
class HealthV1 : public IHealth {
public:
    HealthV1(float currentHp, float maxHp) : _currentHp(currentHp), _maxHealth(maxHp) {}

    void Fill(float byAmount) override;
    void Drain(float byAmount) override;
    void SetCurrent01(float current) override { _currentHp = current * _maxHealth; }
    void SetMaxHealth(int maxHealth) override { _maxHealth = static_cast<float>(maxHealth); }
    void SetCurrentHealth(float) override {}
    float MaxHealth() override { return _maxHealth; }
    float Current01() override { return _currentHp / _maxHealth; }
    float CurrentHp() const { return _currentHp; }

    engine::Event<>& OnFilledUp() override { return _onFilledUp; }
    engine::Event<float>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnDrainedDown() override { return _onDrainedDown; }

private:
    float _currentHp;
    float _maxHealth;
    engine::Event<> _onFilledUp;
    engine::Event<> _onDrainedDown;
    engine::Event<float> _onChanged;
};

}  // namespace Tolvern
