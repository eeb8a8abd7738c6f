#pragma once
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class MoneyField;

// One currency's balance, always within 0..kMaxBalance: an add that would leave the range
// stops at its edge with a warning, and a stored balance outside it loads as the nearest
// edge with a warning. Only a spend checks that the balance covers it.
class CurrencyContainer : public engine::Behaviour {
public:
    // Nine digits: more than any play can earn, and far from the int32 edge.
    static constexpr int kMaxBalance = 999999999;
    // `value` within 0..kMaxBalance; a value outside logs one warning naming `what`.
    static int Bounded(long long value, const std::string& what);

    int MoneyAmount() const { return _value; }
    bool HasEnoughMoney(int amount) const { return _value >= amount; }
    // Adds (a negative amount lowers the balance, never below 0), saves, then raises OnChanged.
    void AddMoney(int amount);
    // Spends when the balance covers it: lowers it, raises OnChanged, then saves. Otherwise
    // nothing happens; callers ask HasEnoughMoney first.
    void GetMoney(int amount);
    // Sets the balance without saving it (the legacy purchase data mirrors the stored count).
    void SetMoneyAmount(int amount);
    void MoneyCheat() {}

    virtual void SaveMethod() {}
    virtual void LoadMethod() {}

    engine::Event<> OnChanged;

protected:
    int _value = 0;
};

// A wallet shown by menu labels: loads before the first frame, and while enabled its labels
// follow the balance.
class ShownWallet : public CurrencyContainer {
public:
    // Every label shows the balance.
    void OnViewChanged();

protected:
    virtual std::vector<MoneyField*>& Fields() = 0;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The coin wallet.
class Wallet : public ShownWallet {
public:
    static inline Wallet* Instance = nullptr;
    void Init() { Instance = this; }

    void SaveMethod() override;
    void LoadMethod() override;

    std::vector<MoneyField*> _menuMoneyFields;

protected:
    std::vector<MoneyField*>& Fields() override { return _menuMoneyFields; }
    void OnDestroy() override;
};

// The gem wallet.
class WalletGems : public ShownWallet {
public:
    static inline WalletGems* Instance = nullptr;
    void Init() { Instance = this; }

    void SaveMethod() override;
    void LoadMethod() override;

    std::vector<MoneyField*> _menuGemsFields;

protected:
    std::vector<MoneyField*>& Fields() override { return _menuGemsFields; }
    void OnDestroy() override;
};

// Health tokens are the health card's count, shown through WalletLootSOCartridge.
class WalletHealthToken : public engine::Behaviour {};

}  // namespace Tolvern
