#pragma once
#include <memory>

namespace Tolvern {

// A stats record handed to a spawning character.
class ICharacterStats {
public:
    virtual ~ICharacterStats() = default;
    virtual float Health() const = 0;
    virtual void SetHealth(float health) = 0;
};

// Value records: each spawn gets its own copy.
class PlayerStats final : public ICharacterStats {
public:
    PlayerStats() = default;
    explicit PlayerStats(float health) : _health(health) {}
    float Health() const override { return _health; }
    void SetHealth(float health) override { _health = health; }

private:
    float _health = 0;
};

class BotStats final : public ICharacterStats {
public:
    BotStats() = default;
    explicit BotStats(float health) : _health(health) {}
    float Health() const override { return _health; }
    void SetHealth(float health) override { _health = health; }

private:
    float _health = 0;
};

}  // namespace Tolvern
