#pragma once
// Keyed registry over the slot-ordered Dictionary, optionally able to make its own values.
#include <functional>
#include <utility>

#include "core/Vaults/IVault.h"
#include "engine/collections/Dictionary.h"
#include "engine/core/Exceptions.h"

namespace Common {

template <typename TKey, typename TVal>
class Vault : public IVault<TKey, TVal> {
public:
    using Factory = std::function<TVal(const TKey&)>;

    Vault() = default;
    explicit Vault(Factory factory) : _factory(std::move(factory)) {}

    // A key already present throws ArgumentException and leaves the vault unchanged.
    void Add(const TKey& key, TVal item) override { Items.Add(key, std::move(item)); }
    // Only for vaults made with a factory.
    void Add(const TKey& key) {
        if (!_factory) throw engine::NullReferenceException();
        Add(key, _factory(key));
    }
    void Remove(const TKey& key) override { Items.Remove(key); }
    // The stored value, or a value-initialised TVal (null for pointers) when absent.
    TVal Get(const TKey& key) const override {
        const TVal* v = Items.Find(key);
        return v ? *v : TVal{};
    }
    // Walks the entries in the map's order; changing the vault meanwhile throws
    // InvalidOperationException.
    void ForEach(const std::function<void(const TKey&, const TVal&)>& action) const override {
        for (const auto& kv : Items) action(kv.Key, kv.Value);
    }
    int Count() const override { return Items.Count(); }
    void Clear() override { Items.Clear(); }

    engine::Dictionary<TKey, TVal> Items;

private:
    Factory _factory;
};

}  // namespace Common
