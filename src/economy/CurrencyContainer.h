#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

namespace Saves {
template <class T>
class ISaveObject;
}

// A wallet: one currency's value, kept in its save record.
class CurrencyContainer : public engine::Behaviour {
public:
    int Value() const { return _value; }
    // Adds to the value, saves it and raises OnValueChanged.
    void AddMoney(int amount);

    engine::Event<int> OnValueChanged;

protected:
    // The record this wallet keeps its value in.
    virtual Saves::ISaveObject<int>& Record() const = 0;
    void Awake() override;

    int _value = 0;
};

// The coin wallet.
class Wallet : public CurrencyContainer {
public:
    static inline Wallet* Instance = nullptr;

protected:
    Saves::ISaveObject<int>& Record() const override;
    void OnDestroy() override;
};

// The gem wallet.
class WalletGems : public CurrencyContainer {
public:
    static inline WalletGems* Instance = nullptr;

protected:
    Saves::ISaveObject<int>& Record() const override;
    void OnDestroy() override;
};

}  // namespace Tolvern
