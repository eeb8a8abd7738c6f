#pragma once
#include "characters/IHealth.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// A turret's paint tank as health: kept in percent of a maximum in health units. Code events
// report changes in health units, the scene event the fill in percent.
class TurretFill : public engine::Behaviour, public IHealth {
public:
    // --- scene values
    float _maxHealth = 800;
    engine::SceneEvent<float> _onAmountChanged;

    // Negative amounts and a full tank are ignored.
    void Fill(float byAmount) override;
    // Negative amounts and an empty tank are ignored.
    void Drain(float byAmount) override;
    // Sets the fill and tells only the scene.
    void SetCurrent01(float current) override;
    void SetMaxHealth(int maxHealth) override { _maxHealth = static_cast<float>(maxHealth); }
    void SetCurrentHealth(float) override {}
    float MaxHealth() override { return _maxHealth; }
    float Current01() override { return _fillAmountPercent / 100.0f; }
    float FillAmountPercent() const { return _fillAmountPercent; }

    engine::Event<>& OnFilledUp() override { return _onFilledUp; }
    engine::Event<float>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnDrainedDown() override { return _onDrainedDown; }

private:
    float _fillAmountPercent = 0;
    engine::Event<> _onFilledUp;
    engine::Event<> _onDrainedDown;
    engine::Event<float> _onChanged;
};

}  // namespace Tolvern
